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
AlcoholType=Type de boisson
Contest=Concours
Classification=Classement
ListBottleSize=Contenances
TypeofVine=Cépages
Notations=Échelles de notation
WineProducer=Producteurs
Supplier=Fournisseur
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
OK=OK
Cancel=Annuler
Format=Format
OrderPlace=Fournisseur
Total=Total
Origin=Origine
Company=Société
Address=Adresse
Contact=Contact
Phone=Téléphone
Fax=Fax
Mail=Courriel
Mobile=Portable
Internet=Site web
PaperSize=Format du papier
YearStart=De
YearEnd=À
WineYearShort=Mill.
Apogee=Apogée
PosX=Rangée
Sieve=Case
Place=Emplacement
Column=Casier
GoodDish=Se marie avec
FriendsApreciation=Avis des amis
StockPlace=Emplacements en cave
TotalOrderQty=Bouteilles achetées
TotalDrinkQty=Bouteilles bues
TotalBottlesDrinked=Bouteilles bues
DrinkFromYear=À boire de
DrinkTo=à
PrintPlaces=Imprimer les emplacements
SortBy=Trier par
ShowEmptyPlace=Montrer les emplacements vides
SelectPlace=Emplacements à imprimer
BeginDateGreaterEndDateError=La date de fin précède la date de début.
SelectStock=Cochez au moins un emplacement.
DatabaseOpenError=La base de la cave n'a pas pu être ouverte :%n%1
LabelPictureError=Une image d'étiquette n'a pas pu être imprimée :%n%1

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

[rep_common]
ReportUseCurrentGridFilter=La liste montre les vins de la grille tels qu'ils sont filtrés (ou les vins sélectionnés).

[rep_inventory]
ReportTitle=Inventaire de la cave
RealStockQty=Compté
LabelNewStock=Total compté
Comment=Comptez les bouteilles de chaque vin et notez le nombre dans la dernière colonne. Corrigez ensuite le stock des vins dont le compte diffère.

[rep_catalogue]
FormTitle=Liste des vins
ReportTitle=Liste des vins
RG_SimpleList=Liste simple
RG_GroupByCountryRegion=Par pays et région
RG_GroupByCountryRegionAppellation=Par pays, région et appellation
RG_GroupByCountryWineType=Par pays et type
RG_GroupByWineTypeCountryRegion=Par type, pays et région

[rep_drinknow]
ReportTitle1=Vins à boire en %1
ReportTitle2=Vins à leur apogée
WineToDrink=Vins listés :
LabelPictogramWineToDrinkThisYear=Dernière année de la période de garde : à boire maintenant

[rep_labels]
SelectLabelType=Planche d'étiquettes

[rep_contacts]
ReportTitle=Carnet d'adresses

[rep_winesheet]
ReportTitle=Fiche du vin

[rep_winesheet2]
ReportTitle=Fiche du vin

[rep_tasting]
ReportTitle=Fiche de dégustation

[rep_cellarlog]
ReportTitle=Livre de cave

[rep_entrees]
ReportTitle=Journal des achats

[rep_preOrder]
ReportTitle=Achats en primeur

[rep_sorties]
ReportTitle=Journal des sorties

[F_Choix_Rapport]
LabelStartDate=Du
LabelEndDate=Au
AllDates=Toutes les dates
AllSuppliers=Tous les fournisseurs
SelectSupplier=Fournisseur
RB_OrderDateDesc=Les plus récents d'abord
RB_OrderDateAsc=Les plus anciens d'abord
RBCountryRegionAppellation=Par pays, région et appellation

[ReportOptions]
FormTitle=Plan de cave
