; Corkhaven language file: English.
; Keys: Component.Caption, Component.Hint, TabControl_<n>.Caption and messages.
; "%n" starts a new line, "%1" to "%9" are filled in by the program.

[Setup]
LanguageInternationalCode=EN
LanguageName=English
Flag=flag_en.png

[CommonMessages]
LanguageFileDamaged=The language file %1 is damaged and cannot be read: the texts are shown in English.
LanguageFileCutShort=The language file %1 is cut short: the texts it lacks are shown in English.
ApplicationName=Corkhaven
DatabaseFileNotFound=A file Corkhaven needs cannot be found:%n%1%nCheck that the file exists and that you may read it.
ModelDatabaseUnusable=The model database cannot be used, so the structure of the cellar was not brought up to date:%n%1
DatabaseDamaged=The cellar %1 is damaged and cannot be opened:%n%2%n%nIts newest backup is:%n%3%nClose Corkhaven, put the damaged file aside and restore the cellar from this backup.
DatabaseDamagedNoBackup=The cellar %1 is damaged and cannot be opened:%n%2%n%nNo backup of it was found in %3.
FileNotWritten=The file %1 could not be written:%n%2%nIts previous version is kept.
DataFolderNotPrepared=Corkhaven could not prepare its data folder:%n%1%n%2
RegistryAccessError=The program settings could not be read. Corkhaven will now close.
BarManagerStatistics=Statistics
BarManagerSettings=Settings
TabsReportsAndCharts=Reports and charts
GeneralSettings=General settings
New=New
New.Hint=Add a new wine to the cellar
Language=Language
GroupBy=Group by
GroupByCountry=Country
GroupByRegion=Region
GroupByAppellation=Appellation
GroupByAlcoholType=Type of drink
GroupByWineYear=Vintage
ShowAll=Show all
ShowLabelInGrid=Show labels in the grid
Notation=Scores
DontShow=Do not show
MaturityWine=Maturity
FirstRecord=First wine
PreviousRecord=Previous wine
NextRecord=Next wine
LastRecord=Last wine
Tools=Tools
ForumAccess=Forum
AutomaticNotation=Automatic stars
RefreshStock=Recalculate stock
CheckForUpdate=Check for updates
DeleteSamplesData=Delete the sample wines
ConfirmRecalcStock=Recalculate the stock of every wine from its purchases and exits?
ConfirmOverWriteAllNotation=Replace the stars of every wine shown, also those you set yourself?%nAnswer No to score only the wines whose stars you did not set.
ExportToExcel=Export to spreadsheet
ExportToHTML=Export to HTML
ExportToXML=Export to XML
StockManager=Cellar places
StockManagerHint=Manage the places and racks of your cellar
Help=Help
Close=Close
PreOrderList=Pre-orders
Synthesis=Cellar summary
PrintcellarBook=Cellar book
ReportTastingForm=Tasting sheet
BtnBottleLabel=Neck labels
BtnLabel=Labels
MultiSelectRecord=Multiple selection
MultiSelectRecord.Hint=Select several wines in the grid
Inventory=Inventory
SimpleInventory=Simple inventory
InventoryWithSiteXY=Inventory with cellar places
ToDrink=To drink
ListForBottlesToDrink=Wines ready to drink
ListForBottlesToApogee=Wines at their peak
Logs=Logs
StokInLog=Purchase log
StokOutLog=Consumption log
AddressList=Address list
NotationWineYear=Vintage chart
CB_HideWineStockNull=Hide wines out of stock
Grid=Grid
SaveGrid=Save grid layout
LoadGrid=Open grid layout
DisplayTheme=Theme
BtnLists=Lists
ListCountryRegionAppellation=Countries, regions and appellations
AlcoholType=Type of drink
Contest=Competitions
Classification=Classification
ListBottleSize=Bottle sizes
TypeofVine=Grape varieties
Notations=Scoring scales
WineProducer=Producers
Supplier=Supplier
None=None
OpenForm=Open
OpenForm.Hint=Open the sheet of the selected wine
Drink=Drink
Drink.Hint=Take a bottle of the selected wine out of the cellar
Show=Show
Show.Hint=Choose what the grid shows
DatabasePath=Database folder
Number=No.
ColorPict=Colour
WineLabel=Label
WineryName=Estate
WineYear=Vintage
Stock=Stock
StateToDrink=Drinkability
YearDrinkStart=Drink from
YearDrinkEnd=Drink until
Appellation=Appellation
Region=Region
Country=Country
Vintage=Cuvée
AverageValue=Average price
TotalAverageValue=Total at average price
CurrentValue=Current value
TotalValue=Total value
BottleSize=Bottle size
MinimumAlarm=Stock alert
MinimumAlarmValue=Alert threshold
NotationInteger=Score
NotationString=Score (text)
AlcoholPercent=Alcohol %
QtyStockIn=Bottles bought
QtyStockOut=Bottles drunk
YearApogeeStart=Peak from
YearApogeeEnd=Peak until
ConservationTemperature=Storage temperature
DrinkTemperature=Serving temperature
Comment=Comment
OrderDate=Purchase date
OrderQty=Quantity bought
OrderPrice=Price per bottle
DrinkDate=Date drunk
DrinkQty=Quantity drunk
Appreciation=Rating
DrinkComment=Tasting notes
StockOut=Drunk
StockIn=Bought
AskForReloadAllDataInGrid=The grid shows only part of the cellar. Show all the wines again?
NotAdminUser=Only an administrator of this computer may check for updates.
DrinkDateInvalid=The date is missing or lies in the future.
UpdateError=The changes could not be saved.
QtyRequired=Enter a quantity greater than 0.
Description=Description
FriendName=Friend
BarManagerWine=Wine
BarManagerQuickAccessToolbar=Quick access
BarManagerApplication=Application
Edit=Edit
Delete=Delete
Cancel=Cancel
Post=Save
OK=OK
Quantity=Quantity
FullName=Full name
Company=Company
LastName=Last name
FirstName=First name
BottleRemoved=The bottle has been taken out of its place in the cellar.
RemoveBottleYourself=This wine lies in %1 places of the cellar.%nChoose the bottle you took out.
ConfirmRemoveBottleYourself=Do you want to take the bottle out of its place in the cellar?
DeleteFriend=Remove this friend from the bottle?
WineStockEmpty=There is no wine with this number, or not enough bottles of it in stock.
StockRecalcFailed=The stock of this wine could not be recalculated, so nothing was written:%n%1
Close.Hint=Close this window
Ident=Code
Text=Name
MinValue=Minimum
MaxValue=Maximum
TypeNotation=Kind of score
Image=Picture
Available=Offered
BackgroundColor=Background colour
TextColor=Text colour
Picture=Bottle picture
TypeOfVine=Grape variety
Type=Colour
Characteristics=Characteristics
Flavours=Aromas
BottleFormat=Bottle size
CapacityString=Capacity
CapacityNumber=Litres
Order=Order
FieldTypeRequired=Please enter a name and choose a kind.
clGreenNotAllowed=Green is kept for the program's own marks: please choose another background colour.
FieldNameRequired=Please enter the name of the grape variety.
FieldFormatRequired=Please enter the name of the bottle size.
FieldClassementRequired=Please enter the name of the classification.
FieldContestRequired=Please enter the name of the competition.
FieldCountryRequired=Please choose the country of the competition.
CanNotDeleteDefautParam=This row is needed by the program and cannot be deleted.
ConfirmDeleteRecord=Delete this row?
ParamIsUsedInAlcoholForm=Wines still use this row. Delete it all the same?
CancelPendingRowOnClose=The row being edited has not been saved. Close and drop the changes?
CellNumberInvalid='%1' is not a number: the cell keeps its value. Type digits, with a comma or a point before the decimals.
CellIntegerInvalid='%1' is not a whole number: the cell keeps its value.
NumberInvalid='%1' is not a number.
NumberNotWhole='%1' is not a whole number: this field takes whole numbers only.
NumberOutOfRange='%1' does not fit this field: type a number from %2 to %3.
NumberTooManyDecimals='%1' has too many decimals: this field keeps %2.
Transparency=Transparency
ClearFilter=Clear the filter
Friends=Friends
HelpHint=Open the help
ReportWineForm1=Wine sheet
ReportWineForm2=Wine sheet (detailed)
ReportBottleLabelAll=Neck labels for every bottle
ReportBottleLabelOne=One neck label
ReportWineYearNotation=Vintage scores
ClearAlcoholType.Hint=Clear the type of drink
ClearBottleSize.Hint=Clear the bottle size
ClearClassification.Hint=Clear the classification
ClearCountry.Hint=Clear the country, region and appellation
ClearRegion.Hint=Clear the region and appellation
ClearAppellation.Hint=Clear the appellation
TabsManagement=Management
TabsSettings=Settings
GoodDish=Dish pairings
Origin=Origin
YearStart=From
YearEnd=Until
Apogee=Peak
Temperatures=Temperatures
Conservation=Storage
Consumption=Serving
StockInformation=Stock
Bottles=Bottles
NewWineYear=New vintage
OpenDocument=Document
Medals=Medals
YearMedal=Year
Medal=Medal
DuplicationError=The new vintage could not be started.
NotationStars=Stars
Format=Format
OrderPlace=Supplier
Total=Total
Address=Address
Contact=Contact
Phone=Phone
Fax=Fax
Mail=E-mail
Mobile=Mobile
Internet=Web site
PaperSize=Paper size
WineYearShort=Vint.
PosX=Row
Sieve=Slot
Place=Place
Column=Rack
FriendsApreciation=Friends' opinions
StockPlace=Cellar places
TotalOrderQty=Bottles bought
TotalDrinkQty=Bottles drunk
TotalBottlesDrinked=Bottles drunk
DrinkFromYear=Drink from
DrinkTo=until
PrintPlaces=Print the cellar places
SortBy=Sort by
ShowEmptyPlace=Show empty places
SelectPlace=Places to print
BeginDateGreaterEndDateError=The end date comes before the start date.
SelectStock=Tick at least one place.
DatabaseOpenError=The cellar database could not be opened:%n%1
LabelPictureError=A label picture could not be printed:%n%1
ScriptMessageGoOn=The report's code keeps showing messages. Go on printing the report?%nNo stops it.
LockNotWritten=Corkhaven cannot start: its single-instance lock %1 cannot be written:%n%2
LockLeftBehind=Corkhaven cannot start: the single-instance lock %1 was left by a program that has ended and cannot be removed:%n%2%nRemove this file, then start Corkhaven again.
LockHeldByOtherComputer=Corkhaven cannot start: its single-instance lock %1 says that Corkhaven is open on the computer "%2", which shares this folder.%nClose Corkhaven there. If it no longer runs there, remove this file, then start Corkhaven again.
LockOfOtherComputerLeftBehind=Corkhaven cannot start: the single-instance lock %1 was left by Corkhaven under the computer name "%3", which has ended, and it cannot be removed:%n%2%nRemove this file, then start Corkhaven again.
NumberTwoReadings='%1' reads two ways: %2 or %3. Type it without the thousands separator, or with a point before the decimals.
StockBelowDrunk=This change is refused: it would leave %1 bottle(s) bought for %2 drunk. Nothing was written.
StockChangeFailed=This change could not be saved, so nothing was written:%n%1
CellarBottlesLimit=This change is refused: the cellar would count %1 bottles bought in all, more than the %2 it can count. Nothing was written.
OK.Hint=Save and close (Ctrl+Enter or Alt+O)
DropTypedEntryOnClose=What you typed has not been saved. Close and drop it?

[F_Main]
New=New wine
ManageAlcohols=My cellar
ShowAlcoholToDrink=Ready to drink
ShowAlcoholStockAlertRaised=Stock alerts
ShowStockIn=Show purchases
ShowStockOut=Show bottles drunk
ShowAlcoholColor=Wine colour
ShowAlcoholColorNone=No colour
ShowAlcoholColorBottle=Bottle picture
ShowAlcoholTypeColumnColor=Colour the type column
ShowAlcoholColorNewColumn=Colour in its own column
NotationStars=Stars
NotationGlass=Glasses
NotationHeart=Hearts
NotationBlueGrapes=Grapes
NotationFillEmptyPicture=Show empty pictures
FindAlcoholByFriend=Wines shared with friends
FindDish=Find a dish
EatWithAlcohol=Food and wine pairing
StockOutBarCode=Drink by wine number
Charts=Charts
PrintCurrentGrid=Print the grid
PrintAlcoholList=Wine list
EmptyStockOutForm=Blank consumption sheet
CurrentRecordInGrid=Selected wine
AllNeckForSelectedAlcohol=One neck label per bottle of the selected wine
OneNeckForSelectedAlcohol=One neck label for the selected wine
AllSelectedRecordsInGrid=Selected wines
AllNeckForMultiSelected=One neck label per bottle of the selected wines
OneNeckForMultiSelected=One neck label per selected wine
AllCellar=Whole cellar
AllNeckAllCellar=One neck label per bottle of the cellar
OneNeckAllCellar=One neck label per wine of the cellar
AllLabelForSelectedAlcohol=One label per bottle of the selected wine
OneLabelForSelectedAlcohol=One label for the selected wine
AllLabelForMultiSelected=One label per bottle of the selected wines
OneLabelForMultiSelected=One label per selected wine
AllLabelAllCellar=One label per bottle of the cellar
OneLabelAllCellar=One label per wine of the cellar
ShowPictWhenToDrink=Drinkability pictures
UseLastSavedGrid=Open the last grid layout at start
CheckDatabaseIntegrity=Check the database
NotationRedGlass=Red glasses
VintageNotation=Vintage scores
NoSkin=No theme
OpenCellar=Open another cellar
ShowDatabaseName=Show the database file
GroupRecords=Browse
GroupFilters=Filters
GroupPairing=Pairing and grid
GroupPages=More
GroupReports=Reports
GroupLabels=Labels
DrinkIndicatorKeep=To keep
DrinkIndicatorStart=Start drinking
DrinkIndicatorReady=To drink
GridFilterRowHint=Click here to define a filter
GridGroupPanelHint=Group with a column header's menu
GridSortAscending=Sort ascending
GridSortDescending=Sort descending
GridClearSorting=Clear sorting
GridGroupByColumn=Group by this column
GridRemoveGrouping=Remove from grouping
GridHideColumn=Remove this column
GridColumns=Columns
GridClearFilter=Clear filter
GridExpandAll=Expand all
GridCollapseAll=Collapse all
GridEmptyValue=(empty)
NoSamples=There are no sample wines left in the database.
CanNotFindFile=This file cannot be found:%n%1
ExportNotOpened=The export is written, but no program opened it:%n%1
ExportWritten=The grid is exported to this file:%n%1
GridLayoutExists=This grid layout exists already:%n%1%nReplace it?
SavedGridNoneSaved=Use last saved grid is checked but no grid was saved! Save a grid now.
SavedGridFileMissing=Use last saved grid is checked but the file does not exists:%n%1
GridLayoutNotLoaded=The grid layout %1 could not be loaded:%n%2
GridLayoutNotALayout=The file is not a grid layout.
GridLayoutNoVersion=The grid layout has no valid version.
GridLayoutNewer=The grid layout was made by a newer version of the program.

[F_Wait]
PleaseWait=Please wait...
ReadingRows=Reading the data: %1 rows
CountingPages=Counting the pages: %1
MakingPages=Page %1 of %2
MakingPage=Page %1
CheckingDatabase=Checking the database and bringing it up to this version...
WritingFile=Writing %1...

[F_Options]
DatabaseSaved=The database has been backed up to:%n%1
BackupFailed=The database could not be backed up to:%n%1%n%2
CheckDatabaseIntegrityOK=The database has been checked and repaired where needed.
CheckDatabaseIntegrityError=The database check failed:%n%1
ConfirmCheckDatabaseIntegrity=Check the database and remove the rows that belong to nothing?

[F_DataPath]
FormTitle=Data folder
MoveDataBasePathWarning=The data folder cannot be changed from the program. To move your cellar, close the program, move the whole data folder yourself and keep a backup of it.

[rep_common]
ReportUseCurrentGridFilter=The list shows the wines of the grid as it is filtered now (or the selected wines).

[rep_inventory]
ReportTitle=Cellar inventory
RealStockQty=Counted
LabelNewStock=Counted in all
Comment=Count the bottles of each wine and write the number in the last column. Then correct the stock of the wines whose count differs.

[rep_catalogue]
FormTitle=Wine list
ReportTitle=Wine list
RG_SimpleList=Simple list
RG_GroupByCountryRegion=By country and region
RG_GroupByCountryRegionAppellation=By country, region and appellation
RG_GroupByCountryWineType=By country and type
RG_GroupByWineTypeCountryRegion=By type, country and region

[rep_drinknow]
ReportTitle1=Wines to drink in %1
ReportTitle2=Wines at their peak
WineToDrink=Wines listed:
LabelPictogramWineToDrinkThisYear=Last year of the drinking window: drink now

[rep_labels]
ReportTitle=Labels
SelectLabelType=Label sheet
NoLabelSheetChosen=Choose a label sheet in the list.
LastLabelSheetNotSaved=The label sheet could not be kept for the next time:%n%1 could not be written.

[LabelSheets]
etiq_A4_14_labels_99.1x38.1mm=A4 14 labels 99.1 x 38.1 mm
etiq_A4_21_labels_63.5x38.1mm=A4 21 labels 63.5 x 38.1 mm
etiq_A4_65_labels_38.1x21.2mm=A4 65 labels 38.1 x 21.2 mm
etiq_Letter_10_labels_4x2in=Letter 10 labels 4 x 2 in
etiq_Letter_30_labels_2.625x1in=Letter 30 labels 2.625 x 1 in

[rep_necktags]
ReportTitle=Neck labels

[rep_contacts]
ReportTitle=Address list

[rep_winesheet]
ReportTitle=Wine sheet

[rep_winesheet2]
ReportTitle=Wine sheet

[rep_tasting]
ReportTitle=Tasting sheet

[rep_cellarlog]
ReportTitle=Cellar book

[rep_entrees]
ReportTitle=Purchase log

[rep_preOrder]
ReportTitle=Pre-orders

[rep_sorties]
ReportTitle=Consumption log

[TemplateErrors]
UnknownKey=unknown key "%1"
MustBeNumber="%1" must be a number
MustBeBoolean="%1" must be true or false
MustBeText="%1" must be a text
NotAColour="%1" is not a colour: %2
UnknownWord=unknown %1 "%2" (one of %3)
MustBeObject="%1" must be an object
MustBeList="%1" must be a list
NotBase64="ProgramStream" must be base 64 text
DuplicateName=duplicate name "%1"
FieldWithoutPipeline=field "%1" without a pipeline
UnknownField=unknown field "%1" of pipeline "%2"
NotATemplate=not a report template (format "%1" expected)
BadVersion="version" must be a whole number from 1
NewerVersion=version %1 is newer than this program reads (%2)
ReportMissing="report" object missing
PaperSize=a custom paper needs a width and a height above 0 and up to %1 mm
MillimetreRange="%1" must be from %2 to %3 mm
NoPrintableArea=the margins leave no printable area on a %1 x %2 mm page
Passes="passes" must be 1 or 2
ColumnCount="count" must be a whole number from 1 to 20
PipelineName=a pipeline needs a name
UnknownData=unknown pipeline "%1" (the report has no such data)
FieldName=a field needs a name
FieldType=unknown field type "%1"
UnknownMaster=unknown master pipeline "%1"
MasterLinks=a master pipeline needs links
UnknownPipeline=unknown pipeline "%1"
HandlerNames=handler names must be texts
UnknownEvent=unknown event "%1" here
EventHandler=event "%1" needs a handler name
UnknownHandler=unknown handler "%1"
BandObject=a band must be an object
GroupBands=group bands belong in "groups"
UnknownBandKind=unknown band kind "%1"
SubReportBand=a sub-report has no %1 band
SecondBand=a second %1 band
GroupName=a group needs a name
GroupField=a group needs a field
UnknownItemKind=unknown item kind "%1"
LengthRange="%1" must be from 0 to %2 mm on the page
TooManyItems=a band holds %1 items, more than %2
TextTooLong="%1" is longer than %2 characters
FontSize="size" must be above 0 and up to %1 points
PointRange="%1" must be from %2 to %3 points
MinSizeRange="%1" must be from %2 to %3 points (the font size)
FieldMissing="field" missing
UnknownGroup=unknown group "%1"
SubReportInRegion=a sub-report cannot sit in a region
UnknownSymbology=unknown symbology "%1" (code39)
MalformedJson=malformed JSON: %1
NotAnObject=the template must be a JSON object
NoFile=no template file named
CannotRead=%1
CannotLoad=The report template %1 cannot be loaded:
AtLineColumn=line %1, column %2
AtRoot=(root)
AtFile=(file)
More=(%1 more)

[F_Choix_Rapport]
LabelStartDate=From
LabelEndDate=To
AllDates=All dates
AllSuppliers=All suppliers
SelectSupplier=Supplier
RB_OrderDateDesc=Newest first
RB_OrderDateAsc=Oldest first
RBCountryRegionAppellation=By country, region and appellation

[ReportOptions]
FormTitle=Cellar plan

[F_StockSortie]
FormTitle=Bottles out of the cellar
QtyLessThanStock=You cannot take out more bottles than the stock holds.
New=Add
DrinkWithFriends=Shared with friends

[F_StockEntree]
FormTitle=Purchase
NewSupplier=New supplier

[F_Barcodes]
FormTitle=Drink by wine number
Comment=Type or scan the number of the wine, then press Enter: the bottles leave the stock at once. The number is printed on the labels of the cellar.
AutoRemoveBottleFromStockPlace=Take the bottle out of its place in the cellar
IntegerInvalid='%1' is not a whole number.
WineNumberUnknown=There is no wine with the number %1.
NotEnoughBottles=Wine no. %1, %2: only %3 bottle(s) in stock, %4 asked for.
BottlesTakenOut=Wine no. %1, %2: %3 bottle(s) taken out, %4 left.

[TF_Welcome]
FormTitle=Welcome
WelcomeText=Welcome to your cellar. Add a wine from the ribbon, record its purchases, and open the help for a tour of the program.

[TF_Stats]
FormTitle=Statistics
Wines=Wines
Bottles=Bottles in stock
Entries=Purchases
Exits=Exits
Places=Occupied slots

[TF_Hg]
FormTitle=Vintage code chart
NoChart=The vintage chart file was not found.
Appellation=Region

[TF_Notes]
FormTitle=Vintage scores
NoChart=The vintage chart file was not found.
Appellation=Region

[TF_Stock]
FormTitle=Cellar places
Places=Places
Place=Place
PlaceName=Name
Columns=Columns
ColumnName=Column
ColumnPosition=Position
ColumnLayout=Layout
ColumnSize=Size
SlotX=X
SlotY=Y
NewPlace=New place
NewColumn=New column
WineSlots=Bottles of this wine
PutBottle=Put a bottle in the column at
RemoveBottle=Remove the selected bottle
PlaceNameRequired=Enter the name of the place.
ColumnIncomplete=Enter the name of the column and its size (at least 1 by 1).
SlotOutsideRack=This slot is outside the rack.
SlotTaken=This slot already holds a bottle.

[TF_Rosterbook]
FormTitle=Address book
LastName=Last name
FirstName=First name
Address=Address
PostCode=Post code
Mail=E-mail
Comment=Comment
FullName=Name shown
Company=Company
Town=Town
Phone=Phone
New=New
Save=Save
Choose=Choose
NameRequired=Enter a name.

[TF_Options]
FormTitle=Options
GeneralSettings=General settings
CustomFields=Captions of the custom fields
AutoBackup=Back up the cellar on closing
OneBackupPerDay=At most one backup a day
SaveFolder=Backup folder
LabelsPicturePath=Label pictures folder
CheckForUpdateEvery=Days between update checks (0 = never)
ApplicationFullScreen=Open the main window maximised
WineryNameStyleBold=Winery names in bold
GridDisplayLabelHeight=Label thumbnail height
GridDisplayLabelWidth=Label thumbnail width
AutomaticStars=Stars from the vintage chart
AutoRemoveStock=Take a drunk bottle out of its only place

[F_Help]
FormTitle=Help
WebAddressNotOpened=This web address cannot be opened here:%n%1

[F_Scorelist]
FormTitle=Scoring scales
TxtTitleDlgOptions=The scales you score your wines on

[F_TAC]
FormTitle=Types of drink
TxtTitleDlgOptions=Types of drink, their colours and bottles

[F_Cepages]
FormTitle=Grape varieties
TxtTitleDlgOptions=Grape varieties

[F_Format]
FormTitle=Bottle sizes
TxtTitleDlgOptions=Bottle sizes and capacities

[F_Class]
FormTitle=Classifications
TxtTitleDlgOptions=Classifications

[F_CON]
FormTitle=Competitions
TxtTitleDlgOptions=Wine competitions

[F_Accords]
FormTitle=Dishes for this wine
FindAlcoholInCellar=Find the wines for this dish
PLAT_NOM=Dish
Dish=Dish
Transparency=Transparency
Close=Close

[F_Amis]
BtnClose.Hint=Close

[F_Prod]
FormTitle=Producers
SubTitle=List of producers
UpdateFormTitle=Producer
ConfirmDeleteProd=Delete this producer?
ConfirmDeleteProdIsAlreadyUseInWineForm=Wines of your cellar name this producer. Delete it all the same? Those wines will have no producer.
WebAddressRefused=This web address cannot be opened: %1%nOnly addresses beginning with http:// or https:// are opened.
Select=Select
New=New
PrintList=Print list
All=All
RapidFindText=Quick search
FirstName=Name
Address1=Address
Address2=Address (continued)
PostalCode=Postcode
City=Town
PostalCodeCity=Postcode, town
Country=Country
Region=Region
SubRegion=Sub-region
Phone=Phone
Fax=Fax
Mail=E-mail
Internet=Web site
Comment=Comment

[F_Origins]
FormTitle=Countries, regions and appellations
Country=Countries
Region=Regions
Appellation=Appellations
Select=Select
LittleBtnAdd=Add
LittleBtnEdit=Edit
LittleBtnDelete=Delete
CountryIsUsedInCellarForm=Wines of your cellar come from this country or one of its regions or appellations: it cannot be deleted.
RegionIsUsedInCellarForm=Wines of your cellar come from this region or one of its appellations: it cannot be deleted.
AppellationIsUsedInCellarForm=Wines of your cellar have this appellation: it cannot be deleted.
OriginIsUsedInPairings=Dishes are paired with an appellation that would be deleted: remove those pairings first.
OriginIsUsedByProducers=Producers are located in what would be deleted: change their address first.
OriginHasSubRegions=Sub-regions belong to a region that would be deleted: it cannot be deleted.
ConfirmDeleteCountry=Delete this country with all its regions and appellations?
ConfirmDeleteRegion=Delete this region with all its appellations?
ConfirmDeleteAppellation=Delete this appellation?

[F_MAJ_App]
FormTitle=Name
OK=OK
Cancel=Cancel
NewCountry=New country
EditCountry=Rename the country
CountryName=Name of the country:
NewRegion=New region
EditRegion=Rename the region
RegionName=Name of the region:
NewAppellation=New appellation
EditAppellation=Rename the appellation
AppellationName=Name of the appellation:

[F_AccordsPlatVin]
FormTitle=Food and wine pairing
UseGridAndThenClic_FindWine_Button=Choose a dish in the list, then click "Find the wine" to see the wines of your cellar that go with it.
BarEditItemFind=Find
BarItemFind=Find a dish
Select=Find the wine
PrintList=Print
New=New dish
All=All
Number=No.
ReceipeCategory=Category
Receipe=Dish
Appellation=Appellation

[F_MAJAccord]
UpdateFormTitle=Dish and its pairings
New=New
Receipe=Dish
ReceipeCategory=Categories of the dish
Appellation=Appellations that go with it
Add=Add
Remove=Remove
AllFieldsRequired=Please give the dish a name, at least one category and at least one appellation.
ReceipeCategoryAlreadyExists=A dish of this name exists already.
ConfirmDeleteCategory=Remove this category from the dish?
ConfirmeDeleteReceipe=Delete this dish with its pairings?

[F_Maturite]
FormTitle=Maturity of the wines
ClickBarShowDetail=Click a bar to show those wines in the cellar grid.
AlcoholType=Type of drink
Transparency=Transparency
All=All
WineAgeYoung=Too young
WineAgeStartToConsume=Ready to drink
WineAgeAtItsBest=At its peak
WineAgeStartToBeTooOld=Past its peak
WineAgeOld=Too old

[F_Recap]
FormTitle=Cellar summary
Synthesis=Summary
LblNbBottles=Bottles in the cellar
LblBuyBottles=Bottles bought
LblDrinkBottles=Bottles drunk
LblValBuyBottles=Value of the purchases
LblValAvgBottles=Value at average price
LblValTotalActualBottles=Current value of the cellar
LblPlaceStock=Places in the cellar plan
LblTotalPlacesAvailableStock=Free places
WineToDrink=Wines to drink this year
OldestWine=Oldest wines
PGGraph_0=Bought and drunk
PGGraph_1=By type
PGGraph_2=By appellation
PGGraph_3=By vintage
DotNotDisplay=Do not show this summary at start-up
WineryName=Estate
WineYear=Vintage
Stock=Stock
Value=Value
StockIn=Bottles bought
StockOut=Bottles drunk
Pie=Pie
Bar=Bars
LabelStartDate=From
LabelEndDate=To
AllDates=All dates
Period=Period
Options=Chart
Print=Print
ChartTitle1=Bottles by type of drink
ChartTitle2=Bottles by appellation
ChartTitle3=Bottles by vintage
BeginDateGreaterEndDateError=The end of the period comes before its start.
EmptyGroup=(none)

[F_Vin]
FormTitle=Wine sheet
Publish=Publish
Publish.Hint=Send this wine to the online wine base
AddBottleSameWine=Add bottles
AddBottleSameWine.Hint=Record a purchase of this wine
GeneralInformation=General information
OthersInformation=More information
EntryComment=Purchase comment
FindInternetDatabase=Search online
SelectProducer.Hint=Choose the producer
PersonalField.Hint=Your own field
PersonalFieldName.Hint=Click to name your own fields
TitleEnterWine=Enter the new wine and its first purchase, then save.
FNWineryNameRequired=Please enter the name of the estate.
SeparatorPVNotAllowed=The character ";" may not be used in a wine's texts.
SaveDataFirst=Please save or cancel the wine first.
NoSelectedVarietyToDelete=Select the grape variety to remove.
NoSelectedMedalToDelete=Select the medal to remove.
ConfirmDeleteAlcohol=Delete this wine with all its purchases, exits and scores?
ConfirmDeleteEntry=Delete the purchase of %1: %2 bottle(s), unit price %3?
ConfirmDeleteOutput=Delete the exit of %1: %2 bottle(s)?
RememberToSetPosition=Remember to update the bottle's place in the cellar.
EditPurchase=Change purchase
DeletePurchase=Delete purchase
EditExit=Change exit
DeleteExit=Delete exit
Percent=%
Add=Add
Remove=Remove
Select=Choose...
View=Open
Scale=Scale
CancelPendingWineOnClose=The wine being edited has not been saved. Close and drop the changes?
DeleteWine=Delete wine
DeleteWine.Hint=Delete this wine with all its purchases, exits and scores
CancelExit=Cancel changes
ClearSupplier.Hint=Clear the supplier
NoPrice=not given

[F_web_GetWineList]
FormTitle=Online wine base
TitleLookupInternetAssistant=Look this wine up in the online wine base
PartialTextFindWine=Type part of the wine's name (five characters at least), then Find:
NoLongerDisplay=Do not show this window again
Find=Find
HeaderWineryName=Winery
HeaderVintage=Cuvée
HeaderWineYear=Vintage
Color=Colour
AlcoholLevel=Alcohol %
AlcoholNotFoundAddNew=Not found: I enter it myself
CreateNewAlcoholWithSelectedItem=Create the wine from the selection
StringMustContainAtLeastFiveCharacters=The text to search for must contain at least five characters.
ErrorConnectingTryLater=The online wine base cannot be reached. Please try again later.
CanNotDeleteFile=The file %1 cannot be deleted.
CanNotFindFile=The file %1 cannot be found.

[F_FtpAsyncForm]
LabelSendDataPleaseWait=Sending the wine to the online wine base, please wait...
ConfirmSendFormtoWWW=Send this wine to the online wine base?
UploadNameEmpty=The name to publish under has no usable letter or digit.%nSet UserName in the KnowledgeBase section of settings.ini.
PasswordInClearNotice=Encryption is not required: to a server that offers none, the password goes in clear (RequireTls in the KnowledgeBase section of settings.ini).
UploadLoginRefused=The server refused the upload account. Check FtpUser and FtpPassword in the KnowledgeBase section of settings.ini.
UploadCertificateRefused=The server's certificate is not trusted: nothing was sent. If the server has its own certificate authority, name that authority's certificate file in CaFile, in the KnowledgeBase section of settings.ini.
UploadTlsUnavailable=The server offers no encryption and encryption is required (RequireTls): nothing was sent.
UploadFailed=The wine could not be sent.

[rep_sheets]
Purchases=Purchases
Exits=Bottles taken out
Remarks=Remarks
DrinkAdviceYoung=Too young: keep it until
DrinkAdviceReady=Ready to drink
DrinkAdvicePast=Past its window: drink it soon

[rep_tasting_items]
WineName=Wine
TastingDate=Date
TastedBy=Tasted by
Decanting=Decanting
DecantNone=None
Visual=Visual observation
ColourIntensity=Intensity
Pale=Pale
Light=Light
Medium=Medium
Deep=Deep
Dark=Dark
TintWhite=Tint (white)
Greenish=Greenish
PaleYellow=Pale yellow
Golden=Golden
Amber=Amber
TintRed=Tint (red)
Purple=Purple
Ruby=Ruby
Garnet=Garnet
Tawny=Tawny
Brick=Brick
TintRose=Tint (rosé)
PalePink=Pale pink
Salmon=Salmon
OnionSkin=Onion skin
Brilliance=Brilliance
Dull=Dull
Clear=Clear
Bright=Bright
Crystal=Crystal
Olfactory=Olfactory observation
NoseIntensity=Intensity
Weak=Weak
Strong=Strong
Powerful=Powerful
Aromas=Dominant aromas
Fruity=Fruity
Floral=Floral
Vegetal=Vegetal
Spicy=Spicy
Woody=Woody
Mineral=Mineral
Animal=Animal
Toasted=Toasted
Finesse=Finesse, complexity
Simple=Simple
Fine=Fine
Complex=Complex
Comment=Comment
Taste=Taste
Structure=Structure
Full=Full
Substance=Substance
Thin=Thin
Supple=Supple
Fleshy=Fleshy
Dense=Dense
Development=Development
Short=Short
Steady=Steady
Evolving=Evolving
Finish=Finish
Long=Long
AromaticPower=Aromatic power
Intense=Intense
Dominants=Dominant
Fruit=Fruit
Acidity=Acidity
Tannin=Tannin
Alcohol=Alcohol
Sweetness=Sweetness
Persistence=Persistence (caudalies)
Overall=Overall quality
Harmony=Harmony
Unbalanced=Unbalanced
Balanced=Balanced
Harmonious=Harmonious
NextDay=The next day
Worse=Worse
Same=The same
Better=Better

[rep_exitsheet]
ReportTitle=Exit sheet
General=General information
WineName=Wine
ExitDate=Date
Bottles=Bottles
WineType=Type of wine
Red=Red
Rose=Rosé
DryWhite=Dry white
SweetWhite=Sweet white
Liqueur=Fortified
Sparkling=Sparkling
Champagne=Champagne
RoseChampagne=Rosé champagne
Other=Other
Location=Location in the cellar
Place=Place
Position=Rack, row, slot
Occasion=Occasion
Reception=Reception
Tasting=Tasting
Birthday=Birthday
Party=Party
Comment=Comment
Guests=Guests
GuestNames=Names
Dishes=Dishes
Menu=Menu
Notes=Comment
Impressions=Impressions

; Last section: a file without it was cut short.
[EndOfFile]
Complete=1
