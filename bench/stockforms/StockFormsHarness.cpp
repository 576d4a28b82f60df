// Opens the exit, purchase and exits-by-number forms through their real
// libraries on a copy of the sample cellar and saves a picture of each:
// <prefix>-stockout.png, <prefix>-stockin.png, <prefix>-barcodes.png.
// For the screenshots only: run it from a copy of the program folder.
#include "DM_Objet.h"
#include "Globals.h"
#include "Language.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

using namespace cave;

namespace {

// Saves the form once it has been painted, then closes it.
void shootNextForm(const QString& file)
{
    QTimer::singleShot(600, [file] {
        QWidget* form = QApplication::activeModalWidget();
        if (!form)
            return shootNextForm(file);
        form->grab().save(file);
        std::printf("%s\n", qPrintable(file));
        form->close();
    });
}

// An exit shared with two friends, so that the grid of friends has rows.
int prepareExit(int wine)
{
    TDM_Objet& dm = *DM_Objet;
    const int exit = dm.NextCounterValue(QStringLiteral("SORTIES")).valueOr(0);
    dm.ExecSql(QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE, SOR_COMMENTAIRE) "
                              "VALUES (?, ?, CURRENT_DATE, 1, ?)"),
               {exit, wine, QStringLiteral("Dîner du samedi")});
    const QStringList friends{QStringLiteral("Anne Morel"), QStringLiteral("Paul O'Neil")};
    for (const QString& name : friends) {
        const int key = dm.NextCounterValue(QStringLiteral("AMIS")).valueOr(0);
        dm.ExecSql(QStringLiteral("INSERT INTO AMIS VALUES (?, ?)"), {key, name});
        dm.ExecSql(QStringLiteral("INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, VAM_CODE_AMI, "
                                  "VAM_COMMENTAIRE) VALUES (?, ?, ?, ?, ?)"),
                   {dm.NextCounterValue(QStringLiteral("VINS_AMIS")).valueOr(0), wine, exit, key,
                    name == friends.first() ? QVariant(QStringLiteral("Fromages")) : QVariant()});
    }
    return exit;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: stockforms_harness EN|FR <picture prefix>\n");
        return 2;
    }
    const bool french = args[1] == QLatin1String("FR");
    const QString prefix = args[2];
    Globals& g = globals();
    g.applicationFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    g.dataFolder = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Corkhaven")) + QLatin1Char('/');
    g.databaseUser = settings::GetDatabaseUser();
    g.databasePassword = settings::GetDatabasePassword();
    g.languageCode = french ? QStringLiteral("FR") : QStringLiteral("EN");
    g.languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
    g.applicationTitle = QStringLiteral("Corkhaven");
    applyDisplayLocale(); // as the program does: the forms show its dates and money
    TDM_Objet dm;
    DM_Objet = &dm;
    if (const Status connected = dm.ConnectDatabase(); !connected)
        qWarning().noquote() << connected.error();
    const int wine = dm.ScalarInt(QStringLiteral("SELECT MIN(VIN_IDX) FROM VINS WHERE VIN_QTE > 2")).valueOr(0);
    const int exit = prepareExit(wine);
    const int entry =
        dm.ScalarInt(QStringLiteral("SELECT MIN(ENT_IDX) FROM ENTREES WHERE ENT_CODE_VIN = %1").arg(wine)).valueOr(0);
    QWidget owner;
    const struct {
        const char* library;
        QStringList lines;
    } forms[] = {
        {"stockout.dll", {QStringLiteral("_CLE=%1").arg(wine), QStringLiteral("_CLESORTIE=%1").arg(exit)}},
        {"stockin.dll", {QStringLiteral("_CLE=%1").arg(wine), QStringLiteral("_CLEENTREE=%1").arg(entry)}},
        {"barcodes.dll", {}},
    };
    for (const auto& form : forms) {
        shootNextForm(prefix + QLatin1Char('-') + QString::fromLatin1(form.library).section(QLatin1Char('.'), 0, 0) +
                      QStringLiteral(".png"));
        plugin::RunFormDll(&owner, QLatin1String(form.library), false, form.lines);
    }
    DM_Objet = nullptr;
    return 0;
}
