; Fichier de langue de Corkhaven : français.
; Clés : Composant.Caption, Composant.Hint, Onglets_<n>.Caption et messages.
; « %n » commence une nouvelle ligne, « %1 » à « %9 » sont remplis par le programme.

[Setup]
LanguageInternationalCode=FR
LanguageName=Français
Flag=flag_fr.png

[CommonMessages]
ApplicationName=Corkhaven
DatabaseFileNotFound=La base de données de la cave est introuvable :%n%1%nVérifiez que le fichier existe et que vous avez le droit de le lire.
RegistryAccessError=Les réglages du programme n'ont pas pu être lus. Corkhaven va se fermer.
BarManagerStatistics=Statistiques
BarManagerSettings=Réglages
TabsReportsAndCharts=Impressions et graphiques
GeneralSettings=Réglages généraux
New=Nouveau vin
New.Hint=Ajouter un nouveau vin à la cave
Language=Langue
GroupBy=Regrouper par
GroupByCountry=Pays
GroupByRegion=Région
GroupByAppellation=Appellation
GroupByAlcoholType=Type de boisson
GroupByWineYear=Millésime
ShowAll=Tout afficher
ShowLabelInGrid=Afficher les étiquettes dans la grille
Notation=Notes
DontShow=Ne pas afficher
MaturityWine=Maturité
FirstRecord=Premier vin
PreviousRecord=Vin précédent
NextRecord=Vin suivant
LastRecord=Dernier vin
Tools=Outils
ForumAccess=Forum
AutomaticNotation=Étoiles automatiques
RefreshStock=Recalculer le stock
CheckForUpdate=Rechercher une mise à jour
DeleteSamplesData=Supprimer les vins d'exemple
ConfirmRecalcStock=Recalculer le stock de chaque vin à partir de ses entrées et sorties ?
ConfirmOverWriteAllNotation=Remplacer les étoiles de tous les vins affichés, même celles que vous avez fixées ?%nRépondez Non pour ne noter que les vins dont vous n'avez pas fixé les étoiles.
ExportToExcel=Exporter vers un tableur
ExportToHTML=Exporter en HTML
ExportToXML=Exporter en XML
StockManager=Emplacements
StockManagerHint=Gérer les emplacements et les casiers de votre cave
Help=Aide
Close=Fermer
PreOrderList=Vins en primeur
Synthesis=Synthèse de la cave
PrintcellarBook=Livre de cave
ReportTastingForm=Fiche de dégustation
BtnBottleLabel=Collerettes
BtnLabel=Étiquettes
MultiSelectRecord=Sélection multiple
MultiSelectRecord.Hint=Sélectionner plusieurs vins dans la grille
Inventory=Inventaire
SimpleInventory=Inventaire simple
InventoryWithSiteXY=Inventaire avec les emplacements
ToDrink=À boire
ListForBottlesToDrink=Vins prêts à boire
ListForBottlesToApogee=Vins à leur apogée
Logs=Journaux
StokInLog=Journal des achats
StokOutLog=Journal des sorties
AddressList=Carnet d'adresses
NotationWineYear=Tableau des millésimes
CB_HideWineStockNull=Masquer les vins sans stock
Grid=Grille
SaveGrid=Enregistrer la présentation
LoadGrid=Ouvrir une présentation
DisplayTheme=Thème
BtnLists=Listes
ListCountryRegionAppellation=Pays, régions et appellations
AlcoholType=Types de boisson
Contest=Concours
Classification=Classements
ListBottleSize=Contenances
TypeofVine=Cépages
Notations=Échelles de notation
WineProducer=Producteurs
Supplier=Fournisseurs
None=Aucun
OpenForm=Ouvrir
OpenForm.Hint=Ouvrir la fiche du vin sélectionné
Drink=Boire
Drink.Hint=Sortir une bouteille du vin sélectionné
Show=Afficher
Show.Hint=Choisir ce que montre la grille
DatabasePath=Dossier de la base
Number=N°
ColorPict=Couleur
WineLabel=Étiquette
WineryName=Domaine
WineYear=Millésime
Stock=Stock
StateToDrink=Garde
YearDrinkStart=À boire à partir de
YearDrinkEnd=À boire avant
Appellation=Appellation
Region=Région
Country=Pays
Vintage=Cuvée
AverageValue=Prix moyen
TotalAverageValue=Total au prix moyen
CurrentValue=Valeur actuelle
TotalValue=Valeur totale
BottleSize=Contenance
MinimumAlarm=Alerte de stock
MinimumAlarmValue=Seuil d'alerte
NotationInteger=Note
NotationString=Note (texte)
AlcoholPercent=Degré d'alcool
QtyStockIn=Bouteilles achetées
QtyStockOut=Bouteilles bues
YearApogeeStart=Apogée à partir de
YearApogeeEnd=Apogée jusqu'à
ConservationTemperature=Température de garde
DrinkTemperature=Température de service
Comment=Commentaire
OrderDate=Date d'achat
OrderQty=Quantité achetée
OrderPrice=Prix par bouteille
DrinkDate=Date de sortie
DrinkQty=Quantité sortie
Appreciation=Appréciation
DrinkComment=Notes de dégustation
StockOut=Sorties
StockIn=Entrées
AskForReloadAllDataInGrid=La grille ne montre qu'une partie de la cave. Afficher de nouveau tous les vins ?
NotAdminUser=Seul un administrateur de cet ordinateur peut rechercher les mises à jour.
Edit=Modifier
Delete=Supprimer
Cancel=Annuler
Post=Enregistrer
Close.Hint=Fermer cette fenêtre
Ident=Code
Text=Nom
MinValue=Minimum
MaxValue=Maximum
TypeNotation=Type de note
Image=Image
Available=Proposée
BackgroundColor=Couleur de fond
TextColor=Couleur du texte
Picture=Image de bouteille
TypeOfVine=Cépage
Type=Couleur
Characteristics=Caractéristiques
Flavours=Arômes
BottleFormat=Format de bouteille
CapacityString=Contenance
CapacityNumber=Litres
Order=Ordre
FieldTypeRequired=Veuillez saisir un nom et choisir un type.
clGreenNotAllowed=Le vert est réservé aux marques du programme : veuillez choisir une autre couleur de fond.
FieldNameRequired=Veuillez saisir le nom du cépage.
FieldFormatRequired=Veuillez saisir le nom du format.
FieldClassementRequired=Veuillez saisir le nom du classement.
FieldContestRequired=Veuillez saisir le nom du concours.
FieldCountryRequired=Veuillez choisir le pays du concours.
CanNotDeleteDefautParam=Cette ligne est nécessaire au programme et ne peut pas être supprimée.
ConfirmDeleteRecord=Supprimer cette ligne ?
ParamIsUsedInAlcoholForm=Des vins utilisent encore cette ligne. La supprimer quand même ?
CancelPendingRowOnClose=La ligne en cours de modification n'est pas enregistrée. Fermer et abandonner les modifications ?

[F_Main]
ManageAlcohols=Ma cave
ShowAlcoholToDrink=Prêts à boire
ShowAlcoholStockAlertRaised=Alertes de stock
ShowStockIn=Afficher les achats
ShowStockOut=Afficher les sorties
ShowAlcoholColor=Couleur du vin
ShowAlcoholColorNone=Sans couleur
ShowAlcoholColorBottle=Image de bouteille
ShowAlcoholTypeColumnColor=Colorer la colonne du type
ShowAlcoholColorNewColumn=Couleur dans une colonne à part
NotationStars=Étoiles
NotationGlass=Verres
NotationHeart=Cœurs
NotationBlueGrapes=Grappes
NotationFillEmptyPicture=Afficher les images vides
FindAlcoholByFriend=Vins partagés avec des amis
FindDish=Trouver un plat
EatWithAlcohol=Accords mets et vins
StockOutBarCode=Sortie par numéro de vin
Charts=Graphiques
PrintCurrentGrid=Imprimer la grille
PrintAlcoholList=Carte des vins
EmptyStockOutForm=Feuille de sortie vierge
CurrentRecordInGrid=Vin sélectionné
AllNeckForSelectedAlcohol=Une collerette par bouteille du vin sélectionné
OneNeckForSelectedAlcohol=Une collerette pour le vin sélectionné
AllSelectedRecordsInGrid=Vins sélectionnés
AllNeckForMultiSelected=Une collerette par bouteille des vins sélectionnés
OneNeckForMultiSelected=Une collerette par vin sélectionné
AllCellar=Toute la cave
AllNeckAllCellar=Une collerette par bouteille de la cave
OneNeckAllCellar=Une collerette par vin de la cave
AllLabelForSelectedAlcohol=Une étiquette par bouteille du vin sélectionné
OneLabelForSelectedAlcohol=Une étiquette pour le vin sélectionné
AllLabelForMultiSelected=Une étiquette par bouteille des vins sélectionnés
OneLabelForMultiSelected=Une étiquette par vin sélectionné
AllLabelAllCellar=Une étiquette par bouteille de la cave
OneLabelAllCellar=Une étiquette par vin de la cave
ShowPictWhenToDrink=Images de garde
UseLastSavedGrid=Ouvrir la dernière présentation au démarrage
CheckDatabaseIntegrity=Vérifier la base de données
NotationRedGlass=Verres de rouge
VintageNotation=Notes des millésimes
NoSkin=Aucun style
OpenCellar=Ouvrir une autre cave
ShowDatabaseName=Afficher le fichier de la base
GroupRecords=Navigation
GroupFilters=Filtres
GroupPairing=Accords et grille
GroupPages=Plus
GroupReports=Impressions
GroupLabels=Étiquettes
DrinkIndicatorKeep=À garder
DrinkIndicatorStart=Commencer à boire
DrinkIndicatorReady=À boire
GridFilterRowHint=Cliquer ici pour définir un filtre
GridGroupPanelHint=Grouper avec le menu d'un en-tête de colonne
GridSortAscending=Tri croissant
GridSortDescending=Tri décroissant
GridClearSorting=Annuler le tri
GridGroupByColumn=Grouper par cette colonne
GridRemoveGrouping=Retirer du groupement
GridHideColumn=Retirer cette colonne
GridColumns=Colonnes
GridClearFilter=Effacer le filtre
GridExpandAll=Tout développer
GridCollapseAll=Tout réduire
NoSamples=Il n'y a plus de vins d'exemple dans la base de données.

[F_Wait]
PleaseWait=Veuillez patienter...

[F_Options]
DatabaseSaved=La base de données a été sauvegardée.
CheckDatabaseIntegrityOK=La base de données a été vérifiée et réparée si nécessaire.
CheckDatabaseIntegrityError=La vérification de la base de données a échoué :%n%1
ConfirmCheckDatabaseIntegrity=Vérifier la base de données et supprimer les lignes qui ne se rattachent à rien ?

[F_DataPath]
FormTitle=Dossier des données
MoveDataBasePathWarning=Le dossier des données ne peut pas être changé depuis le programme. Pour déplacer votre cave, fermez le programme, déplacez vous-même tout le dossier des données et gardez-en une sauvegarde.

[F_Scorelist]
FormTitle=Échelles de notation
TxtTitleDlgOptions=Les échelles sur lesquelles vous notez vos vins

[F_TAC]
FormTitle=Types de boisson
TxtTitleDlgOptions=Types de boisson, leurs couleurs et bouteilles

[F_Cepages]
FormTitle=Cépages
TxtTitleDlgOptions=Cépages

[F_Format]
FormTitle=Formats de bouteille
TxtTitleDlgOptions=Formats de bouteille et contenances

[F_Class]
FormTitle=Classements
TxtTitleDlgOptions=Classements

[F_CON]
FormTitle=Concours
TxtTitleDlgOptions=Concours de vins

[F_Prod]
FormTitle=Producteurs
SubTitle=Liste des producteurs
UpdateFormTitle=Producteur
ConfirmDeleteProd=Supprimer ce producteur ?
ConfirmDeleteProdIsAlreadyUseInWineForm=Des vins de votre cave citent ce producteur. Le supprimer quand même ? Ces vins n'auront plus de producteur.
WebAddressRefused=Cette adresse web ne peut pas être ouverte : %1%nSeules les adresses commençant par http:// ou https:// sont ouvertes.
Select=Choisir
New=Nouveau
PrintList=Imprimer la liste
All=Tous
RapidFindText=Recherche rapide
FirstName=Nom
Address1=Adresse
Address2=Adresse (suite)
PostalCode=Code postal
City=Ville
PostalCodeCity=Code postal, ville
Country=Pays
Region=Région
SubRegion=Sous-région
Phone=Téléphone
Fax=Fax
Mail=E-mail
Internet=Site web
Comment=Commentaire

[F_Origins]
FormTitle=Pays, régions et appellations
Country=Pays
Region=Régions
Appellation=Appellations
Select=Choisir
LittleBtnAdd=Ajouter
LittleBtnEdit=Modifier
LittleBtnDelete=Supprimer
CountryIsUsedInCellarForm=Des vins de votre cave viennent de ce pays ou de l'une de ses régions ou appellations : il ne peut pas être supprimé.
RegionIsUsedInCellarForm=Des vins de votre cave viennent de cette région ou de l'une de ses appellations : elle ne peut pas être supprimée.
AppellationIsUsedInCellarForm=Des vins de votre cave portent cette appellation : elle ne peut pas être supprimée.
OriginIsUsedInPairings=Des plats sont associés à une appellation qui serait supprimée : retirez d'abord ces accords.
OriginIsUsedByProducers=Des producteurs sont situés dans ce qui serait supprimé : modifiez d'abord leur adresse.
OriginHasSubRegions=Des sous-régions appartiennent à une région qui serait supprimée : suppression impossible.
ConfirmDeleteCountry=Supprimer ce pays avec toutes ses régions et appellations ?
ConfirmDeleteRegion=Supprimer cette région avec toutes ses appellations ?
ConfirmDeleteAppellation=Supprimer cette appellation ?

[F_MAJ_App]
FormTitle=Nom
OK=OK
Cancel=Annuler
NewCountry=Nouveau pays
EditCountry=Renommer le pays
CountryName=Nom du pays :
NewRegion=Nouvelle région
EditRegion=Renommer la région
RegionName=Nom de la région :
NewAppellation=Nouvelle appellation
EditAppellation=Renommer l'appellation
AppellationName=Nom de l'appellation :

[F_AccordsPlatVin]
FormTitle=Accords mets et vins
UseGridAndThenClic_FindWine_Button=Choisissez un plat dans la liste, puis cliquez sur « Trouver le vin » pour voir les vins de votre cave qui l'accompagnent.
BarEditItemFind=Chercher
BarItemFind=Chercher un plat
Select=Trouver le vin
PrintList=Imprimer
New=Nouveau plat
All=Tous
Number=N°
ReceipeCategory=Catégorie
Receipe=Plat
Appellation=Appellation

[F_MAJAccord]
UpdateFormTitle=Plat et ses accords
New=Nouveau
Receipe=Plat
ReceipeCategory=Catégories du plat
Appellation=Appellations qui l'accompagnent
Add=Ajouter
Remove=Retirer
AllFieldsRequired=Donnez au plat un nom, au moins une catégorie et au moins une appellation.
ReceipeCategoryAlreadyExists=Un plat de ce nom existe déjà.
ConfirmDeleteCategory=Retirer cette catégorie du plat ?
ConfirmeDeleteReceipe=Supprimer ce plat avec ses accords ?

[F_Accords]
FormTitle=Plats pour cette appellation
Dish=Plat
Transparency=Transparence
Close=Fermer

[F_Maturite]
FormTitle=Maturité des vins
ClickBarShowDetail=Cliquez sur une barre pour afficher ces vins dans la grille de la cave.
AlcoholType=Type de boisson
Transparency=Transparence
All=Tous
WineAgeYoung=Trop jeune
WineAgeStartToConsume=Prêt à boire
WineAgeAtItsBest=À son apogée
WineAgeStartToBeTooOld=Sur le déclin
WineAgeOld=Trop vieux

[F_Recap]
FormTitle=Synthèse de la cave
Synthesis=Synthèse
LblNbBottles=Bouteilles en cave
LblBuyBottles=Bouteilles achetées
LblDrinkBottles=Bouteilles bues
LblValBuyBottles=Valeur des achats
LblValAvgBottles=Valeur au prix moyen
LblValTotalActualBottles=Valeur actuelle de la cave
LblPlaceStock=Places du plan de cave
LblTotalPlacesAvailableStock=Places libres
WineToDrink=Vins à boire cette année
OldestWine=Vins les plus anciens
PGGraph_0=Achats et consommation
PGGraph_1=Par type
PGGraph_2=Par appellation
PGGraph_3=Par millésime
DotNotDisplay=Ne pas afficher cette synthèse au démarrage
WineryName=Domaine
WineYear=Millésime
Stock=Stock
Value=Valeur
StockIn=Bouteilles achetées
StockOut=Bouteilles bues
Pie=Camembert
Bar=Barres
LabelStartDate=Du
LabelEndDate=Au
AllDates=Toutes les dates
Period=Période
Options=Graphique
Print=Imprimer
ChartTitle1=Bouteilles par type de boisson
ChartTitle2=Bouteilles par appellation
ChartTitle3=Bouteilles par millésime
BeginDateGreaterEndDateError=La fin de la période précède son début.
