/*
 * Reads a file's version strings, size and date into public fields. Every constructor and
 * SetFileName end in ReadVersionInfo, so the fields always describe the current file name.
 */
#include "MRVersion.h"

#include "FileVersionInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace cave {

// Delegates to the file-name constructor with the running program's path.
TMRVersion::TMRVersion() : TMRVersion(QCoreApplication::applicationFilePath())
{
}

TMRVersion::TMRVersion(const QString& fileName)
{
    SetFileName(fileName);
}

void TMRVersion::SetFileName(const QString& fileName)
{
    m_fileName = fileName;
    ReadVersionInfo();
}

void TMRVersion::ReadVersionInfo()
{
    // Size and date are cleared too, so nothing of a previous file survives.
    for (QString* field :
         {&CompanyName, &FileDescription, &FileVersion, &InternalName, &LegalCopyright, &LegalTradeMarks,
          &OriginalFilename, &ProductName, &ProductVersion, &Comments, &CountryCode, &FileSize, &FileDate})
        field->clear();
    const QFileInfo info(m_fileName);
    // A missing file or a folder leaves every field empty.
    if (!info.isFile())
        return;
    FileSize = QString::number(info.size());
    // The "dd/MM/yyyy" format always gives ten characters.
    FileDate = info.lastModified().date().toString(QStringLiteral("dd/MM/yyyy"));

    const win::VersionBlock block = win::readVersionBlock(m_fileName);
    CountryCode = block.countryCode;
    // Each field takes the block's string of the same name.
    const auto value = [&](const char* name) { return block.strings.value(QLatin1String(name)); };
    CompanyName = value("CompanyName");
    FileDescription = value("FileDescription");
    FileVersion = value("FileVersion");
    InternalName = value("InternalName");
    LegalCopyright = value("LegalCopyright");
    LegalTradeMarks = value("LegalTradeMarks");
    OriginalFilename = value("OriginalFilename");
    ProductName = value("ProductName");
    ProductVersion = value("ProductVersion");
    Comments = value("Comments");
}

QString GetProductVersion()
{
    // Builds a fresh reader on the running program on each call, so the block is read again every
    // time.
    return TMRVersion().ProductVersion;
}

} // namespace cave
