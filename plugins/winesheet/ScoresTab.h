// The scores tab: one row per offered scale; the score cell's editor
// follows the scale's type (whole number, one or two decimals, pictures,
// free text), and cells accept typing only while the wine is edited.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QWidget>

class QTableView;

namespace cave::memdata {
class MemData;
}

namespace cave::winesheet {

class TDM_Winesheet;

// Scale types of L_NOTES.NOT_TYPE_NOTE.
enum class ScaleType { Whole = 1, OneDecimal = 2, Pictures = 3, TwoDecimals = 4, Text = 5 };

// The picture of a scale drawn `count` times side by side, 20 high.
QPixmap scorePicture(const QPixmap& picture, int count, int width);

class ScoreModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ScoreModel(memdata::MemData& rows, QObject* parent = nullptr);
    void setEditing(bool on) { m_editing = on; }
    // Pictures of a picture scale, keyed by scale; rebuilt by `rebuild`.
    const QList<QPixmap>& pictures(int scale) const;
    // `width`: the width of every picture entry (the widest scale's).
    void rebuild(const QString& imagesFolder, int width);
    ScaleType typeOf(int row) const;
    int scaleOf(int row) const;
    int maximumOf(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QVariant rowValue(int row, const char* field) const;

    memdata::MemData& m_rows;
    QHash<int, QList<QPixmap>> m_pictures;
    bool m_editing = false;
};

class ScoreDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit ScoreDelegate(ScoreModel& model, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    ScoreModel& m_model;
};

class ScoresTab : public QWidget {
    Q_OBJECT
  public:
    ScoresTab(TDM_Winesheet& data, QWidget* parent = nullptr);
    // Refills the grid from the data module's score rows.
    void rebuild(int pictureWidth);
    void setEditing(bool on);
    // Posts a score cell being typed into.
    void commitOpenEditor();

    QTableView* table = nullptr;
    ScoreModel* model = nullptr;
};

} // namespace cave::winesheet
