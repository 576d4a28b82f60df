/*
 * Builds a settings dialog from a fixed table: each entry gets a check box, spin box or line edit,
 * filled from the ini file or, for folders, from their getters, and four line edits hold the
 * custom field captions read from the module database. The OK button runs save, which writes the
 * captions first and writes the settings only if that succeeds, then accepts; on a caption failure
 * the error is shown, the dialog stays open and no setting is written. m_settingEditors is filled
 * in kSettings order by the constructor, and save walks both in step, so that order is what pairs
 * each editor with its setting.
 */
#include "OptionsDialog.h"

#include "CustomFieldLabels.h"
#include "OutsideData.h"
#include "OutsideText.h"
#include "Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cave::outside {

namespace {

using namespace cave::settings;

enum class Kind { Bool, Integer, Folder };

// defaultValue is only read for Bool and Integer entries; fallback is the caption shown when the
// TF_Options form text has none for the key.
struct SettingSpec {
    const char* section;
    const char* key;
    Kind kind;
    int defaultValue; // Bool and Integer; folders read through their getters
    const char* fallback;
};

// The settings edited here; the object name of each editor is its key.
const SettingSpec kSettings[] = {
    {"GlobalSettings", "AutoBackup", Kind::Bool, 1, "Back up the cellar on closing"},
    {"GlobalSettings", "OneBackupPerDay", Kind::Bool, 1, "At most one backup a day"},
    {"GlobalSettings", "SaveFolder", Kind::Folder, 0, "Backup folder"},
    {"GlobalSettings", "LabelsPicturePath", Kind::Folder, 0, "Label pictures folder"},
    {"GlobalSettings", "CheckForUpdateEvery", Kind::Integer, 10, "Days between update checks (0 = never)"},
    {"GlobalSettings", "ApplicationFullScreen", Kind::Bool, 0, "Open the main window maximised"},
    {"Grids", "WineryNameStyleBold", Kind::Bool, 0, "Winery names in bold"},
    {"Grids", "GridDisplayLabelHeight", Kind::Integer, 40, "Label thumbnail height"},
    {"Grids", "GridDisplayLabelWidth", Kind::Integer, 40, "Label thumbnail width"},
    {"WineForm", "AutomaticStars", Kind::Bool, 1, "Stars from the vintage chart"},
    {"Stock", "AutoRemoveStock", Kind::Bool, 1, "Take a drunk bottle out of its only place"},
};

// Captions come from the TF_Options form text, keyed by the setting or caption key, with the
// English fallback when no text is found.
QString text(const char* key, const char* fallback)
{
    return formText(QStringLiteral("TF_Options"), QLatin1String(key), QLatin1String(fallback));
}

// Only two folder keys exist, and any key other than SaveFolder reads the label pictures path, so
// a new Folder entry needs its own branch here.
QString folderSetting(const QString& key)
{
    return key == QLatin1String("SaveFolder") ? GetSaveFolder() : GetLabelsPicturePath();
}

QWidget* editorFor(const SettingSpec& spec, QWidget* parent)
{
    const QString section = QLatin1String(spec.section);
    const QString key = QLatin1String(spec.key);
    QWidget* editor = nullptr;
    switch (spec.kind) {
    case Kind::Bool: {
        auto* box = new QCheckBox(parent);
        box->setChecked(IniReadBool(section, key, spec.defaultValue != 0));
        editor = box;
        break;
    }
    case Kind::Integer: {
        auto* spin = new QSpinBox(parent);
        // QSpinBox clamps setValue to this range, so a stored value above 9999 shows as 9999 and
        // is written back as 9999 on OK.
        spin->setRange(0, 9999);
        spin->setValue(IniReadInteger(section, key, spec.defaultValue));
        editor = spin;
        break;
    }
    case Kind::Folder:
        editor = new QLineEdit(folderSetting(key), parent);
        break;
    }
    // Every kind assigns an editor above, so editor is not null here; the key as object name lets
    // an editor be found by its setting key.
    editor->setObjectName(key);
    return editor;
}

void writeSetting(const SettingSpec& spec, QWidget* editor)
{
    const QString section = QLatin1String(spec.section);
    const QString key = QLatin1String(spec.key);
    switch (spec.kind) {
    case Kind::Bool:
        // The casts match the widget editorFor created for the same kind, which holds because both
        // are driven by the same table entry.
        IniWriteBool(section, key, static_cast<QCheckBox*>(editor)->isChecked());
        break;
    case Kind::Integer:
        IniWriteInteger(section, key, static_cast<QSpinBox*>(editor)->value());
        break;
    case Kind::Folder: {
        // A non-empty folder gets a closing slash, e.g. "C:/Backup" is written as "C:/Backup/"; an
        // empty or blank entry is written as an empty string.
        QString folder = static_cast<QLineEdit*>(editor)->text().trimmed();
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        IniWriteString(section, key, folder);
        break;
    }
    }
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text("FormTitle", "Options"));
    auto* settingsBox = new QGroupBox(text("GeneralSettings", "General settings"), this);
    auto* settingsForm = new QFormLayout(settingsBox);
    for (const SettingSpec& spec : kSettings) {
        QWidget* editor = editorFor(spec, settingsBox);
        m_settingEditors.append(editor);
        settingsForm->addRow(text(spec.key, spec.fallback), editor);
    }

    auto* labelsBox = new QGroupBox(text("CustomFields", "Captions of the custom fields"), this);
    auto* labelsForm = new QFormLayout(labelsBox);
    // When loading fails the error is shown and the four fields open empty, so the dialog stays
    // usable.
    const auto labels = loadCustomFieldLabels(moduleDatabase());
    if (!labels)
        showError(labels.error());
    for (int i = 0; i < 4; ++i) {
        // QStringList::value gives an empty string past the end, so fewer than four stored
        // captions leave the remaining fields blank.
        auto* edit = new QLineEdit(labels.ok() ? labels.value().value(i) : QString(), labelsBox);
        edit->setObjectName(QStringLiteral("CP_NOM%1").arg(i + 1));
        m_labels.append(edit);
        labelsForm->addRow(QStringLiteral("%1").arg(i + 1), edit);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // OK goes through save rather than straight to accept, so a failed caption save keeps the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settingsBox);
    layout->addWidget(labelsBox);
    layout->addWidget(buttons);
}

void OptionsDialog::save()
{
    // Captions are passed in field order, index 0 being CP_NOM1.
    QStringList labels;
    for (const QLineEdit* edit : std::as_const(m_labels))
        labels.append(edit->text());
    const auto saved = saveCustomFieldLabels(moduleDatabase(), labels);
    if (!saved) {
        showError(saved.error());
        return;
    }
    // i walks m_settingEditors in step with kSettings, matching the order in which the constructor
    // appended the editors.
    int i = 0;
    for (const SettingSpec& spec : kSettings)
        writeSetting(spec, m_settingEditors[i++]);
    accept();
}

} // namespace cave::outside
