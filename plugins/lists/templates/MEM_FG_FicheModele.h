// The grid-form template of the list editors: a sheet form with a title
// band, an editable grid over the in-memory table MD_Liste, and the commands
// new, edit, delete, cancel and post beside close.
//
// The template owns the editing cycle: which commands show in which state,
// the row marks of "md_action_record" ("I" for a new row, "U" for an edited
// one), the questions before a delete, the protection of default rows and
// the question when the window is closed with a row still being edited.
// A descendant:
//   - sets DefaultFieldName and the grid's columns (setColumns) in its
//     constructor or FormCreate (calling this FormCreate first),
//   - loads MD_Liste (with the mark field) after FormCreate,
//   - writes rows in MD_Liste's beforePost and beforeDelete hooks, throwing
//     memdata::AbortOperation to keep the row as it is (still in edit, or
//     not deleted) when a check or a statement fails,
//   - may override IsRowInUse and CanDeleteRow.
#pragma once

#include "MEM_FS_FicheModele.h"

#include "EditCommands.h"

#include "GridColumn.h"
#include "MemData.h"

#include <array>
#include <utility>

class QLabel;

namespace cave::ui {
class DataSource;
class EditGrid;
} // namespace cave::ui

namespace cave::forms {

class ActionButton;

class TMEM_FG_FicheModele : public TMEM_FS_FicheModele {
    Q_OBJECT
  public:
    explicit TMEM_FG_FicheModele(const QString& formName, QWidget* parent = nullptr);
    ~TMEM_FG_FicheModele() override;

    // Sheet-form start-up, then the texts and button pictures.
    bool FormCreate() override;

    // True when the focused row may be deleted; the template says yes.
    virtual bool CanDeleteRow();
    // True when other data still refers to the focused row; the template says no.
    virtual bool IsRowInUse();

    // The column holding 1 for the rows that must not be deleted.
    QString DefaultFieldName;

    memdata::MemData* MD_Liste;
    ui::DataSource* DS_Liste;
    ui::EditGrid* DBG_Liste;
    QLabel* TxtTitleDlgOptions;
    QLabel* Image1;

    QAction* A_Nouveau;
    QAction* A_Modifier;
    QAction* A_Supprimer;
    QAction* A_Annuler;
    QAction* A_Valider;

  protected:
    void setColumns(const QList<ui::GridColumn>& columns);

    void A_NouveauExecute();
    void A_ModifierExecute();
    void A_ValiderExecute();
    void A_AnnulerExecute();
    void A_SupprimerExecute();
    void DS_ListeStateChange();
    void DBG_ListeDblClick();
    // A number cell refused what was typed: the row stays in edit, the user is told.
    void tellRefusedValue(const QModelIndex& index, const QString& text);

    // Closing with a row being edited asks before the row is dropped.
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* addCommand(EditCommand command, const char* designCaption, void (TMEM_FG_FicheModele::*run)());
    // The five editing commands in the order of their buttons.
    std::array<std::pair<EditCommand, QAction*>, 5> editingCommands() const;
    void buildTitleBand();
    void buildCommandButtons();
    void placeCommandButtons();

    QWidget* m_buttonStrip = nullptr;
    ActionButton* m_buttons[5] = {};
};

} // namespace cave::forms
