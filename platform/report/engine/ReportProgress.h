// What a long print tells the one who waits for it, and how it is stopped:
// the report frame reads its tables and the generator makes its pages
// reporting here; a watcher that was asked to stop throws ReportCancelled
// from progress(), which ends the print without output.
#pragma once

#include "ReportExport.h"

#include <stdexcept>

namespace cave::report {

// The print was stopped by the user: not a failure to show, not a success.
class CAVE_REPORT_EXPORT ReportCancelled : public std::runtime_error {
  public:
    ReportCancelled();
    ~ReportCancelled() override;
};

class CAVE_REPORT_EXPORT ReportProgress {
  public:
    enum class Stage {
        Reading,  // done: rows read so far
        Counting, // done: pages of the first of two passes
        Paging,   // done: the page being made; total: the pages (0 when not known)
    };

    virtual ~ReportProgress();
    // Called often (every few hundred rows, every record printed); may throw
    // ReportCancelled.
    virtual void progress(Stage stage, int done, int total) = 0;
    // The pages are made: the preview or the output follows.
    virtual void finished() = 0;
};

} // namespace cave::report
