// Bands (horizontal slices of a layout that print as a whole) and groups
// (a break on a field's value, with a header and a footer band).
#pragma once

#include "TqlComponents.h"

namespace cave::report {

class TqlGroup;

class CAVE_REPORT_EXPORT TqlBand : public TqlComponent {
  public:
    explicit TqlBand(BandKind kind);
    ~TqlBand() override;

    BandKind kind() const { return m_kind; }
    // Height in report units; items below the band's height still print.
    double height() const { return m_height; }
    void setHeight(double h) { m_height = h; }
    bool visible() const { return m_visible; }

    // Run-time operations of the handlers.
    void SetHeight(double h) { m_height = h; }
    double GetHeight() const { return m_height; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The group of a group header or footer.
    TqlGroup* group() const { return m_group; }
    void setGroup(TqlGroup* g) { m_group = g; }

    const std::vector<std::unique_ptr<TqlPrintable>>& items() const { return m_items; }
    // Takes the item (and, for a region, its children); answers it.
    TqlPrintable* addItem(std::unique_ptr<TqlPrintable> item);
    template <typename T> T* add(const QString& name)
    {
        auto item = std::make_unique<T>();
        item->setName(name);
        return static_cast<T*>(addItem(std::move(item)));
    }

  private:
    BandKind m_kind;
    double m_height = 10;
    bool m_visible = true;
    TqlGroup* m_group = nullptr;
    std::vector<std::unique_ptr<TqlPrintable>> m_items;
};

// A group breaks when the value of its field changes from one record of the
// report's pipeline to the next. Groups nest in the order of the report's
// list (the first is the outermost).
class CAVE_REPORT_EXPORT TqlGroup : public TqlComponent {
  public:
    TqlGroup();
    ~TqlGroup() override;

    QString breakField() const { return m_breakField; }
    void setBreakField(const QString& field) { m_breakField = field; }
    // At each break the header starts a new page (unless nothing is on the
    // page yet); the first group of a run stays where it starts.
    bool newPage() const { return m_newPage; }
    void setNewPage(bool on) { m_newPage = on; }
    // The header prints again at the top of each page the group continues on.
    bool reprintHeader() const { return m_reprintHeader; }
    void setReprintHeader(bool on) { m_reprintHeader = on; }

    TqlBand& header() { return *m_header; }
    TqlBand& footer() { return *m_footer; }
    const TqlBand& header() const { return *m_header; }
    const TqlBand& footer() const { return *m_footer; }

  private:
    QString m_breakField;
    bool m_newPage = false;
    bool m_reprintHeader = false;
    std::unique_ptr<TqlBand> m_header;
    std::unique_ptr<TqlBand> m_footer;
};

} // namespace cave::report
