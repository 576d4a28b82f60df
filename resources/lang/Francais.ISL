; Fichier de langue de Corkhaven : français.
; Clés : Composant.Caption, Composant.Hint, Onglets_<n>.Caption et messages.
; « %n » commence une nouvelle ligne, « %1 » à « %9 » sont remplis par le programme.

[Setup]
LanguageInternationalCode=FR
LanguageName=Français
Flag=flag_fr.png

[CommonMessages]
LanguageFileDamaged=Le fichier de langue %1 est endommagé et ne peut pas être lu : les textes sont affichés en anglais.
LanguageFileCutShort=Le fichier de langue %1 est tronqué : les textes qui y manquent sont affichés en anglais.
ApplicationName=Corkhaven
DatabaseFileNotFound=Un fichier nécessaire à Corkhaven est introuvable :%n%1%nVérifiez que le fichier existe et que vous avez le droit de le lire.
ModelDatabaseUnusable=La base modèle ne peut pas être utilisée ; la structure de la cave n'a donc pas été mise à jour :%n%1
DatabaseDamaged=La cave %1 est endommagée et ne peut pas être ouverte :%n%2%n%nSa sauvegarde la plus récente est :%n%3%nFermez Corkhaven, mettez le fichier endommagé de côté et restaurez la cave à partir de cette sauvegarde.
DatabaseDamagedNoBackup=La cave %1 est endommagée et ne peut pas être ouverte :%n%2%n%nAucune sauvegarde n'a été trouvée dans %3.
FileNotWritten=Le fichier %1 n'a pas pu être enregistré :%n%2%nSa version précédente est conservée.
DataFolderNotPrepared=Corkhaven n'a pas pu préparer son dossier de données :%n%1%n%2
RegistryAccessError=Les réglages du programme n'ont pas pu être lus. Corkhaven va se fermer.
BarManagerStatistics=Statistiques
BarManagerSettings=Réglages
TabsReportsAndCharts=Impressions et graphiques
GeneralSettings=Réglages généraux
New=Nouveau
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
DrinkDateInvalid=La date manque ou se situe dans le futur.
UpdateError=Erreur lors de la mise à jour !!!
QtyRequired=Indiquez une quantité supérieure à 0.
Description=Description
FriendName=Ami
BarManagerWine=Vin
BarManagerQuickAccessToolbar=Accès rapide
BarManagerApplication=Application
Edit=Modifier
Delete=Supprimer
Cancel=Annuler
Post=Enregistrer
OK=OK
Quantity=Quantité
FullName=Nom complet
Company=Société
LastName=Nom
FirstName=Prénom
BottleRemoved=La bouteille a été retirée de son emplacement dans la cave.
RemoveBottleYourself=Ce vin se trouve à %1 emplacements de la cave.%nChoisissez la bouteille que vous avez sortie.
ConfirmRemoveBottleYourself=Voulez-vous retirer la bouteille de son emplacement dans la cave ?
DeleteFriend=Retirer cet ami de la bouteille ?
WineStockEmpty=Aucun vin ne porte ce numéro, ou il n'en reste pas assez en stock.
StockRecalcFailed=Le stock de ce vin n'a pas pu être recalculé, rien n'a donc été enregistré :%n%1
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
CellNumberInvalid=« %1 » n'est pas un nombre : la cellule garde sa valeur. Tapez des chiffres, avec une virgule ou un point avant les décimales.
CellIntegerInvalid=« %1 » n'est pas un nombre entier : la cellule garde sa valeur.
NumberInvalid=« %1 » n'est pas un nombre.
NumberNotWhole=« %1 » n'est pas un nombre entier : ce champ ne prend que des nombres entiers.
NumberOutOfRange=« %1 » ne tient pas dans ce champ : saisissez un nombre de %2 à %3.
NumberTooManyDecimals=« %1 » a trop de décimales : ce champ en garde %2.
Transparency=Transparence
ClearFilter=Effacer le filtre
Friends=Amis
HelpHint=Ouvrir l'aide
ReportWineForm1=Fiche du vin
ReportWineForm2=Fiche du vin (détaillée)
ReportBottleLabelAll=Collerettes pour toutes les bouteilles
ReportBottleLabelOne=Une collerette
ReportWineYearNotation=Notes des millésimes
ClearAlcoholType.Hint=Effacer le type de boisson
ClearBottleSize.Hint=Effacer le format
ClearClassification.Hint=Effacer le classement
ClearCountry.Hint=Effacer le pays, la région et l'appellation
ClearRegion.Hint=Effacer la région et l'appellation
ClearAppellation.Hint=Effacer l'appellation
TabsManagement=Gestion
TabsSettings=Réglages
GoodDish=Accords mets et vins
Origin=Origine
YearStart=De
YearEnd=À
Apogee=Apogée
Temperatures=Températures
Conservation=Conservation
Consumption=Service
StockInformation=Stock
Bottles=Bouteilles
NewWineYear=Nouveau millésime
OpenDocument=Document
Medals=Médailles
YearMedal=Année
Medal=Médaille
DuplicationError=Le nouveau millésime n'a pas pu être commencé.
NotationStars=Étoiles
Format=Format
OrderPlace=Fournisseur
Total=Total
Address=Adresse
Contact=Contact
Phone=Téléphone
Fax=Fax
Mail=Courriel
Mobile=Portable
Internet=Site web
PaperSize=Format du papier
WineYearShort=Mill.
PosX=Rangée
Sieve=Case
Place=Emplacement
Column=Casier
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
ScriptMessageGoOn=Le code de l'état affiche message sur message. Poursuivre l'impression de l'état ?%nNon l'arrête.
LockNotWritten=Corkhaven ne peut pas démarrer : son verrou d'instance unique %1 ne peut pas être écrit :%n%2
LockLeftBehind=Corkhaven ne peut pas démarrer : le verrou d'instance unique %1 a été laissé par un programme arrêté et ne peut pas être supprimé :%n%2%nSupprimez ce fichier, puis relancez Corkhaven.
LockHeldByOtherComputer=Corkhaven ne peut pas démarrer : son verrou d'instance unique %1 indique que Corkhaven est ouvert sur l'ordinateur « %2 », qui partage ce dossier.%nFermez Corkhaven sur cet ordinateur. S'il n'y tourne plus, supprimez ce fichier, puis relancez Corkhaven.
LockOfOtherComputerLeftBehind=Corkhaven ne peut pas démarrer : le verrou d'instance unique %1 a été laissé par Corkhaven sous le nom d'ordinateur « %3 », qui s'est arrêté, et il ne peut pas être supprimé :%n%2%nSupprimez ce fichier, puis relancez Corkhaven.
NumberTwoReadings=« %1 » se lit de deux façons : %2 ou %3. Saisissez-le sans séparateur de milliers, ou avec une virgule avant les décimales.
StockBelowDrunk=Cette modification est refusée : il resterait %1 bouteille(s) achetée(s) pour %2 bue(s). Rien n'a été enregistré.
StockChangeFailed=Cette modification n'a pas pu être enregistrée, rien n'a donc été écrit :%n%1
CellarBottlesLimit=Cette modification est refusée : la cave compterait %1 bouteilles achetées en tout, plus que les %2 qu'elle peut compter. Rien n'a été enregistré.
OK.Hint=Enregistrer et fermer (Ctrl+Entrée ou Alt+O)
DropTypedEntryOnClose=Ce que vous avez saisi n'est pas enregistré. Fermer et l'abandonner ?

[F_Main]
New=Nouveau vin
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
GridEmptyValue=(vide)
NoSamples=Il n'y a plus de vins d'exemple dans la base de données.
CanNotFindFile=Ce fichier est introuvable :%n%1
ExportNotOpened=L'export est écrit, mais aucun programme ne l'a ouvert :%n%1
ExportWritten=La grille est exportée dans ce fichier :%n%1
GridLayoutExists=Cette présentation existe déjà :%n%1%nLa remplacer ?
SavedGridNoneSaved=L'ouverture de la dernière présentation au démarrage est cochée, mais aucune présentation n'a été enregistrée ! Enregistrez une présentation maintenant.
SavedGridFileMissing=L'ouverture de la dernière présentation au démarrage est cochée, mais le fichier n'existe pas :%n%1
GridLayoutNotLoaded=La présentation %1 n'a pas pu être chargée :%n%2
GridLayoutNotALayout=Ce fichier n'est pas une présentation de grille.
GridLayoutNoVersion=La présentation n'a pas de version valide.
GridLayoutNewer=La présentation a été faite par une version plus récente du programme.

[F_Wait]
PleaseWait=Veuillez patienter...
ReadingRows=Lecture des données : %1 lignes
CountingPages=Décompte des pages : %1
MakingPages=Page %1 sur %2
MakingPage=Page %1
CheckingDatabase=Vérification de la base de données et mise à niveau vers cette version...
WritingFile=Écriture de %1...

[F_Options]
DatabaseSaved=La base de données a été sauvegardée dans :%n%1
BackupFailed=La base de données n'a pas pu être sauvegardée dans :%n%1%n%2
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
ReportTitle=Étiquettes
SelectLabelType=Planche d'étiquettes
NoLabelSheetChosen=Choisissez une planche d'étiquettes dans la liste.
LastLabelSheetNotSaved=La planche d'étiquettes n'a pas pu être retenue pour la prochaine fois :%n%1 n'a pas pu être écrit.

[LabelSheets]
etiq_A4_14_labels_99.1x38.1mm=A4 14 étiquettes 99,1 x 38,1 mm
etiq_A4_21_labels_63.5x38.1mm=A4 21 étiquettes 63,5 x 38,1 mm
etiq_A4_65_labels_38.1x21.2mm=A4 65 étiquettes 38,1 x 21,2 mm
etiq_Letter_10_labels_4x2in=Letter 10 étiquettes 4 x 2 pouces
etiq_Letter_30_labels_2.625x1in=Letter 30 étiquettes 2,625 x 1 pouce

[rep_necktags]
ReportTitle=Collerettes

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

[TemplateErrors]
UnknownKey=clé inconnue « %1 »
MustBeNumber=« %1 » doit être un nombre
MustBeBoolean=« %1 » doit valoir true ou false
MustBeText=« %1 » doit être un texte
NotAColour=« %1 » n'est pas une couleur : %2
UnknownWord=%1 inconnu « %2 » (valeurs possibles : %3)
MustBeObject=« %1 » doit être un objet
MustBeList=« %1 » doit être une liste
NotBase64=« ProgramStream » doit être un texte en base 64
DuplicateName=nom en double « %1 »
FieldWithoutPipeline=champ « %1 » sans source de données
UnknownField=champ « %1 » inconnu dans la source de données « %2 »
NotATemplate=ce n'est pas un modèle d'état (format « %1 » attendu)
BadVersion=« version » doit être un nombre entier à partir de 1
NewerVersion=la version %1 est plus récente que celle que lit ce programme (%2)
ReportMissing=l'objet « report » manque
PaperSize=un papier personnalisé demande une largeur et une hauteur supérieures à 0 et d'au plus %1 mm
MillimetreRange=« %1 » doit être compris entre %2 et %3 mm
NoPrintableArea=les marges ne laissent aucune surface imprimable sur une page de %1 x %2 mm
Passes=« passes » doit valoir 1 ou 2
ColumnCount=« count » doit être un nombre entier de 1 à 20
PipelineName=une source de données doit avoir un nom
UnknownData=source de données « %1 » inconnue (l'état n'a pas ces données)
FieldName=un champ doit avoir un nom
FieldType=type de champ « %1 » inconnu
UnknownMaster=source de données maître « %1 » inconnue
MasterLinks=une source de données maître demande des liens
UnknownPipeline=source de données « %1 » inconnue
HandlerNames=les noms des gestionnaires doivent être des textes
UnknownEvent=événement « %1 » inconnu à cet endroit
EventHandler=l'événement « %1 » demande un nom de gestionnaire
UnknownHandler=gestionnaire « %1 » inconnu
BandObject=une bande doit être un objet
GroupBands=les bandes de groupe se placent dans « groups »
UnknownBandKind=type de bande « %1 » inconnu
SubReportBand=un sous-état n'a pas de bande %1
SecondBand=une deuxième bande %1
GroupName=un groupe doit avoir un nom
GroupField=un groupe doit avoir un champ
UnknownItemKind=type d'élément « %1 » inconnu
LengthRange=« %1 » doit être compris entre 0 et %2 mm sur la page
TooManyItems=une bande contient %1 éléments, plus que %2
TextTooLong=« %1 » dépasse %2 caractères
FontSize=« size » doit être supérieur à 0 et d'au plus %1 points
PointRange=« %1 » doit être compris entre %2 et %3 points
MinSizeRange=« %1 » doit être compris entre %2 et %3 points (la taille de la police)
FieldMissing=« field » manque
UnknownGroup=groupe « %1 » inconnu
SubReportInRegion=un sous-état ne peut pas se trouver dans une région
UnknownSymbology=symbologie « %1 » inconnue (code39)
MalformedJson=JSON mal formé : %1
NotAnObject=le modèle doit être un objet JSON
NoFile=aucun fichier de modèle n'est nommé
CannotRead=lecture impossible : %1
CannotLoad=Le modèle d'état %1 ne peut pas être chargé :
AtLineColumn=ligne %1, colonne %2
AtRoot=(racine)
AtFile=(fichier)
More=(%1 de plus)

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

[F_StockSortie]
FormTitle=Sortie de bouteilles
QtyLessThanStock=Vous ne pouvez pas sortir plus de bouteilles que le stock n'en contient.
New=Ajouter
DrinkWithFriends=Partagé avec des amis

[F_StockEntree]
FormTitle=Achat
NewSupplier=Nouveau fournisseur

[F_Barcodes]
FormTitle=Sortie par numéro de vin
Comment=Tapez ou scannez le numéro du vin puis appuyez sur Entrée : les bouteilles sortent aussitôt du stock. Le numéro figure sur les étiquettes de la cave.
AutoRemoveBottleFromStockPlace=Retirer la bouteille de son emplacement dans la cave
IntegerInvalid=« %1 » n'est pas un nombre entier.
WineNumberUnknown=Aucun vin ne porte le numéro %1.
NotEnoughBottles=Vin n° %1, %2 : seulement %3 bouteille(s) en stock pour %4 demandée(s).
BottlesTakenOut=Vin n° %1, %2 : %3 bouteille(s) sortie(s), il en reste %4.

[TF_Welcome]
FormTitle=Bienvenue
WelcomeText=Bienvenue dans votre cave. Ajoutez un vin depuis le ruban, notez ses achats et ouvrez l'aide pour une visite du programme.

[TF_Stats]
FormTitle=Statistiques
Wines=Vins
Bottles=Bouteilles en stock
Entries=Achats
Exits=Sorties
Places=Emplacements occupés

[TF_Hg]
FormTitle=Tableau des millésimes
NoChart=Le fichier du tableau des millésimes est introuvable.
Appellation=Région

[TF_Notes]
FormTitle=Notes des millésimes
NoChart=Le fichier du tableau des millésimes est introuvable.
Appellation=Région

[TF_Stock]
FormTitle=Emplacements de la cave
Places=Emplacements
Place=Emplacement
PlaceName=Nom
Columns=Colonnes
ColumnName=Colonne
ColumnPosition=Position
ColumnLayout=Disposition
ColumnSize=Taille
SlotX=X
SlotY=Y
NewPlace=Nouvel emplacement
NewColumn=Nouvelle colonne
WineSlots=Bouteilles de ce vin
PutBottle=Ranger une bouteille dans la colonne en
RemoveBottle=Retirer la bouteille choisie
PlaceNameRequired=Saisissez le nom de l'emplacement.
ColumnIncomplete=Saisissez le nom de la colonne et sa taille (au moins 1 sur 1).
SlotOutsideRack=Cette case est hors du casier.
SlotTaken=Cette case contient déjà une bouteille.

[TF_Rosterbook]
FormTitle=Carnet d'adresses
LastName=Nom
FirstName=Prénom
Address=Adresse
PostCode=Code postal
Mail=Courriel
Comment=Commentaire
FullName=Nom affiché
Company=Société
Town=Ville
Phone=Téléphone
New=Nouveau
Save=Enregistrer
Choose=Choisir
NameRequired=Saisissez un nom.

[TF_Options]
FormTitle=Options
GeneralSettings=Paramètres généraux
CustomFields=Libellés des champs personnalisés
AutoBackup=Sauvegarder la cave à la fermeture
OneBackupPerDay=Une sauvegarde par jour au plus
SaveFolder=Dossier des sauvegardes
LabelsPicturePath=Dossier des images d'étiquettes
CheckForUpdateEvery=Jours entre deux recherches de mise à jour (0 = jamais)
ApplicationFullScreen=Ouvrir la fenêtre principale en plein écran
WineryNameStyleBold=Noms des domaines en gras
GridDisplayLabelHeight=Hauteur des vignettes d'étiquettes
GridDisplayLabelWidth=Largeur des vignettes d'étiquettes
AutomaticStars=Étoiles d'après le tableau des millésimes
AutoRemoveStock=Retirer une bouteille bue de son unique emplacement

[F_Help]
FormTitle=Aide
WebAddressNotOpened=Cette adresse web ne peut pas être ouverte ici :%n%1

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

[F_Accords]
FormTitle=Plats pour ce vin
FindAlcoholInCellar=Trouver le vin dans la cave
PLAT_NOM=Plat
Dish=Plat
Transparency=Transparence
Close=Fermer

[F_Amis]
BtnClose.Hint=Fermer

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
EmptyGroup=(aucun)

[F_Vin]
FormTitle=Fiche du vin
Publish=Publier
Publish.Hint=Envoyer ce vin à la base de vins en ligne
AddBottleSameWine=Ajouter des bouteilles
AddBottleSameWine.Hint=Enregistrer un achat de ce vin
GeneralInformation=Informations générales
OthersInformation=Informations complémentaires
EntryComment=Commentaire d'achat
FindInternetDatabase=Rechercher en ligne
SelectProducer.Hint=Choisir le producteur
PersonalField.Hint=Votre champ personnel
PersonalFieldName.Hint=Cliquez pour nommer vos champs personnels
TitleEnterWine=Saisissez le nouveau vin et son premier achat, puis enregistrez.
FNWineryNameRequired=Veuillez saisir le nom du domaine.
SeparatorPVNotAllowed=Le caractère « ; » n'est pas permis dans les textes d'un vin.
SaveDataFirst=Veuillez d'abord enregistrer ou annuler le vin.
NoSelectedVarietyToDelete=Choisissez le cépage à retirer.
NoSelectedMedalToDelete=Choisissez la médaille à retirer.
ConfirmDeleteAlcohol=Supprimer ce vin avec tous ses achats, sorties et notes ?
ConfirmDeleteEntry=Supprimer l'achat du %1 : %2 bouteille(s), prix unitaire %3 ?
ConfirmDeleteOutput=Supprimer la sortie du %1 : %2 bouteille(s) ?
RememberToSetPosition=Pensez à mettre à jour l'emplacement de la bouteille dans la cave.
EditPurchase=Modifier l'achat
DeletePurchase=Supprimer l'achat
EditExit=Modifier la sortie
DeleteExit=Supprimer la sortie
Percent=%
Add=Ajouter
Remove=Retirer
Select=Choisir...
View=Ouvrir
Scale=Échelle
CancelPendingWineOnClose=Le vin en cours de modification n'est pas enregistré. Fermer et abandonner les modifications ?
DeleteWine=Supprimer le vin
DeleteWine.Hint=Supprimer ce vin avec tous ses achats, sorties et notes
CancelExit=Annuler les modifications
ClearSupplier.Hint=Effacer le fournisseur
NoPrice=non indiqué

[F_web_GetWineList]
FormTitle=Base de vins en ligne
TitleLookupInternetAssistant=Rechercher ce vin dans la base de vins en ligne
PartialTextFindWine=Tapez une partie du nom du vin (cinq caractères au moins), puis Chercher :
NoLongerDisplay=Ne plus afficher cette fenêtre
Find=Chercher
HeaderWineryName=Domaine
HeaderVintage=Cuvée
HeaderWineYear=Millésime
Color=Couleur
AlcoholLevel=Alcool %
AlcoholNotFoundAddNew=Introuvable : je le saisis moi-même
CreateNewAlcoholWithSelectedItem=Créer le vin à partir de la sélection
StringMustContainAtLeastFiveCharacters=Le texte à chercher doit contenir au moins cinq caractères.
ErrorConnectingTryLater=La base de vins en ligne est injoignable. Veuillez réessayer plus tard.
CanNotDeleteFile=Le fichier %1 ne peut pas être supprimé.
CanNotFindFile=Le fichier %1 est introuvable.

[F_FtpAsyncForm]
LabelSendDataPleaseWait=Envoi du vin à la base de vins en ligne, veuillez patienter...
ConfirmSendFormtoWWW=Envoyer ce vin à la base de vins en ligne ?
UploadNameEmpty=Le nom de publication ne contient aucune lettre ni aucun chiffre utilisable.%nRenseignez UserName dans la section KnowledgeBase de settings.ini.
PasswordInClearNotice=Le chiffrement n'est pas exigé : vers un serveur qui n'en propose pas, le mot de passe circule en clair (RequireTls dans la section KnowledgeBase de settings.ini).
UploadLoginRefused=Le serveur a refusé le compte d'envoi. Vérifiez FtpUser et FtpPassword dans la section KnowledgeBase de settings.ini.
UploadCertificateRefused=Le certificat du serveur n'est pas reconnu : rien n'a été envoyé. Si le serveur a sa propre autorité de certification, indiquez le fichier de certificat de cette autorité dans CaFile, section KnowledgeBase de settings.ini.
UploadTlsUnavailable=Le serveur ne propose aucun chiffrement alors que le chiffrement est exigé (RequireTls) : rien n'a été envoyé.
UploadFailed=Le vin n'a pas pu être envoyé.

[rep_sheets]
Purchases=Achats
Exits=Sorties de cave
Remarks=Remarques
DrinkAdviceYoung=Trop jeune : à garder jusqu'en
DrinkAdviceReady=Prêt à boire
DrinkAdvicePast=Garde dépassée : à boire bientôt

[rep_tasting_items]
WineName=Vin
TastingDate=Date
TastedBy=Dégusté par
Decanting=Carafage
DecantNone=Aucun
Visual=Examen visuel
ColourIntensity=Intensité
Pale=Pâle
Light=Légère
Medium=Moyenne
Deep=Soutenue
Dark=Profonde
TintWhite=Teinte (blanc)
Greenish=Vert pâle
PaleYellow=Jaune pâle
Golden=Doré
Amber=Ambré
TintRed=Teinte (rouge)
Purple=Violacé
Ruby=Rubis
Garnet=Grenat
Tawny=Tuilé
Brick=Brique
TintRose=Teinte (rosé)
PalePink=Rose pâle
Salmon=Saumon
OnionSkin=Pelure d'oignon
Brilliance=Limpidité
Dull=Terne
Clear=Limpide
Bright=Brillant
Crystal=Cristallin
Olfactory=Examen olfactif
NoseIntensity=Intensité
Weak=Faible
Strong=Marquée
Powerful=Puissante
Aromas=Arômes dominants
Fruity=Fruité
Floral=Floral
Vegetal=Végétal
Spicy=Épicé
Woody=Boisé
Mineral=Minéral
Animal=Animal
Toasted=Grillé
Finesse=Finesse, complexité
Simple=Simple
Fine=Fin
Complex=Complexe
Comment=Commentaire
Taste=Examen gustatif
Structure=Structure
Full=Charpentée
Substance=Matière
Thin=Maigre
Supple=Souple
Fleshy=Charnue
Dense=Dense
Development=Évolution
Short=Courte
Steady=Constante
Evolving=Évolutive
Finish=Finale
Long=Longue
AromaticPower=Puissance aromatique
Intense=Intense
Dominants=Dominante
Fruit=Fruit
Acidity=Acidité
Tannin=Tanin
Alcohol=Alcool
Sweetness=Sucrosité
Persistence=Persistance (caudalies)
Overall=Qualité d'ensemble
Harmony=Harmonie
Unbalanced=Déséquilibré
Balanced=Équilibré
Harmonious=Harmonieux
NextDay=Le lendemain
Worse=Moins bon
Same=Identique
Better=Meilleur

[rep_exitsheet]
ReportTitle=Fiche de sortie
General=Informations générales
WineName=Vin
ExitDate=Date
Bottles=Bouteilles
WineType=Type de vin
Red=Rouge
Rose=Rosé
DryWhite=Blanc sec
SweetWhite=Blanc moelleux
Liqueur=Vin de liqueur
Sparkling=Effervescent
Champagne=Champagne
RoseChampagne=Champagne rosé
Other=Autre
Location=Emplacement dans la cave
Place=Emplacement
Position=Casier, rangée, case
Occasion=Occasion
Reception=Réception
Tasting=Dégustation
Birthday=Anniversaire
Party=Fête
Comment=Commentaire
Guests=Invités
GuestNames=Noms
Dishes=Plats
Menu=Menu
Notes=Commentaire
Impressions=Impressions

; Last section: a file without it was cut short.
[EndOfFile]
Complete=1
