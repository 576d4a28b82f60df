// The edit window of one dish: its name, categories and paired
// appellations, saved together or deleted together.
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace cave::dishpairing {

class TDM_AccordsPlatVin;

class TF_MAJAccord : public QDialog {
    Q_OBJECT
  public:
    // `mode` 1 creates a dish, 0 edits the one with `key`; `listWindow`
    // hears of every saved or deleted dish.
    TF_MAJAccord(TDM_AccordsPlatVin& data, int mode, int key, QWidget* listWindow);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    QWidget* buildLinks(const char* name, QListWidget*& list, QComboBox*& picker, QAction* add, QAction* remove);
    void loadDish();
    void showLinks();
    void fillPickers();
    void setEditing(bool on);
    void addLink(QListWidget* list, QComboBox* picker);
    void removeLink(QListWidget* list, const QString& question, const QString& section);
    void A_NouveauExecute();
    void A_ValiderExecute();
    void A_AnnulerExecute();
    void A_SupprimerExecute();
    void notifyList();

    TDM_AccordsPlatVin& m_data;
    int m_mode;
    int m_key;
    QWidget* m_listWindow;
    QVariant m_dishKey; // the dish shown; null for a new one
    bool m_editing = false;
    bool m_loaded = false;
    QWidget* m_commands = nullptr;
    QLineEdit* m_name = nullptr;
    QListWidget* m_categories = nullptr;
    QListWidget* m_appellations = nullptr;
    QComboBox* m_categoryPicker = nullptr;
    QComboBox* m_appellationPicker = nullptr;
    QAction *A_Nouveau, *A_Modifier, *A_Supprimer, *A_Annuler, *A_Valider, *A_Fermer;
    QAction *A_Categ_Ajouter, *A_Categ_Supprimer, *A_App_Ajouter, *A_App_Supprimer;
};

} // namespace cave::dishpairing
