// Process-wide state of one module (the program or one plug-in): folders,
// file names, database account, language and title. Each module linking the
// common units has its own copy.
#pragma once

#include <QString>

namespace cave {

struct Globals {
    QString applicationFolder; // folder of the program, ends with '/'
    QString imagesFolder;      // applicationFolder + "Images/"
    QString dataFolder;        // folder of the database file, ends with '/'
    QString databaseFileName = QStringLiteral("cave.dat");
    QString labelPicturesFolder; // ends with '/'
    QString databaseUser;
    QString databasePassword;
    QString languageCode; // "FR", "EN", ...
    QString languageFile; // file name relative to applicationFolder
    QString skinName;
    QString productVersion;
    QString applicationTitle;
    QString lastSavedGrid;
    bool debugLog = false; // no setting turns it on
    int openMode = 0;      // "_MODEOUVERTURE" of a plug-in call
    int startupStep = 0;   // step code of the start-up under way

    QString databasePath() const { return dataFolder + databaseFileName; }
    // Path of the database engine library as the block names it.
    QString engineLibraryPath() const { return applicationFolder + QStringLiteral("fbembed.dll"); }
};

Globals& globals();

// Back to the values of a fresh module (each plug-in entry starts from here).
void resetGlobals();

// Default account of the embedded database (overridable in settings).
inline constexpr const char* kDefaultDatabaseUser = "GQBTCRQABBMX";
inline constexpr const char* kDefaultDatabasePassword = "Calice";

} // namespace cave
