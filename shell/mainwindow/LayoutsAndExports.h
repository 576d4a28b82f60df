// Grid layouts (save, load, the last one restored at start), the grid's
// exports and its printing, under the ribbon's grid menu.
#pragma once

namespace cave::shell {

class TF_Main;

class LayoutsAndExports {
  public:
    explicit LayoutsAndExports(TF_Main& window);

    void A_UseLastSavedGridExecute();
    // First activation: the last saved layout when the user asked for it.
    void restoreSavedGrid();

  private:
    TF_Main& m_window;
};

} // namespace cave::shell
