// A list editor: the grid-form template bound to one list table described
// by a ListDefinition. It loads the rows with a key above 0, checks the
// required values before a post, and writes each posted or deleted row at
// once; a refused check or a failed statement keeps the row as it was
// (still in edit with its mark, or not deleted), so the grid always matches
// the table.
#pragma once

#include "ListDefinition.h"
#include "ListWriter.h"
#include "MEM_FG_FicheModele.h"

namespace cave::lists {

class ListEditorForm : public forms::TMEM_FG_FicheModele {
    Q_OBJECT
  public:
    ListEditorForm(ListDefinition list, QWidget* parent = nullptr);

    // The template's start-up, the columns, then the rows.
    bool FormCreate() override;
    const ListDefinition& definition() const { return m_list; }

  protected:
    QVariant focusedKey() const;

  private:
    QList<ui::GridColumn> gridColumns() const;
    // Wide enough for the columns (a stored size replaces it).
    int designWidth() const;
    bool checkRequired();
    void MD_ListeBeforePost();
    void MD_ListeBeforeDelete();

    ListDefinition m_list;
    ListWriter m_writer;
};

} // namespace cave::lists
