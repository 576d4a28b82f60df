// Labels and neck labels of the ribbon: for the focused wine, the selected
// wines or the whole cellar, a set of labels per wine or one each.
#pragma once

namespace cave::shell {

class GridFilters;
class MainWindowHost;

class LabelPrinting {
  public:
    enum class Kind { NeckTags, Labels };
    enum class Scope { FocusedWine, Selection, WholeCellar };
    enum class Copies { All, One };

    LabelPrinting(MainWindowHost& window, GridFilters& filters);

    // Nothing on an empty grid, nor for the focused wine when no data row is focused.
    void print(Kind kind, Scope scope, Copies copies);

  private:
    MainWindowHost& m_window;
    GridFilters& m_filters;
};

} // namespace cave::shell
