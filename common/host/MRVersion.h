// Version information of a file: the strings of its version block, its size
// and its date.
#pragma once

#include <QString>

namespace cave {

class TMRVersion {
  public:
    // Starts on the running program.
    TMRVersion();
    explicit TMRVersion(const QString& fileName);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    // Clears every field, then reads the block, size and date of FileName.
    void ReadVersionInfo();

    QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTradeMarks, OriginalFilename,
        ProductName, ProductVersion, Comments, CountryCode, FileSize, FileDate;

  private:
    QString m_fileName;
};

// ProductVersion of the running program.
QString GetProductVersion();

} // namespace cave
