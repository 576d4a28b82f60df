// Replacement texts for every print-system string, read from and written to
// "PS_" INI files, and pushed into the print system while connected.
#pragma once

#include "LingwerkExport.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace cave::ini {
class IniFile;
}

namespace cave::printlocale {

class LINGWERKPS_EXPORT TLingwerkPrintSys3 : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Connected READ connected WRITE SetConnected)
    Q_PROPERTY(QString Version READ version WRITE SetVersion)

  public:
    static inline const QString kSection = QStringLiteral("ExpPrintingSystem3");

    // Starts with the print system's current texts.
    explicit TLingwerkPrintSys3(QObject* owner = nullptr);
    ~TLingwerkPrintSys3() override;

    bool connected() const { return m_connected; }
    // True pushes the texts; false only clears the flag (pushed texts stay).
    void SetConnected(bool value);

    QString version() const { return m_version; }
    void SetVersion(const QString&) {}

    // Text of one key of the table; an unknown key gives an empty text.
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& value);
    // All texts in key-table order.
    const QStringList& texts() const { return m_texts; }

    // Pushes every text into the print system (not for the default instance).
    void Connect();

    void LoadFromFile(const QString& fileName);
    void LoadFromString(const QString& text);
    // Keeps the file's other sections; false when the file cannot be written.
    [[nodiscard]] bool SaveToFile(const QString& fileName) const;
    QString SaveToString() const;

    // A missing key keeps the current text.
    void Read_IniFile(const ini::IniFile& ini);
    void Write_IniFile(ini::IniFile& ini) const;

  private:
    bool m_connected = false;
    QString m_version;
    QStringList m_texts;
};

// The instance made when the library loads, holding the texts as they were
// at start; null once it is gone.
LINGWERKPS_EXPORT TLingwerkPrintSys3* defaultLingwerkPrintSys3();

} // namespace cave::printlocale
