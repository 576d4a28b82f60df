// Builds the generated 10,000-wine cellar for the wine record benchmark.
// Usage: winesheet_cellar <model database> <target database>
#include "CellarGenerator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString error = cave::bench::ensureGeneratedCellar(args[1], args[2], cave::bench::CellarSize());
    if (!error.isEmpty())
        QTextStream(stderr) << error << '\n';
    return error.isEmpty() ? 0 : 1;
}
