// A connection of the shared data module for the time of one operation: the
// module is connected when needed and left connected or not, as found.
#pragma once

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

class DataModuleSession {
  public:
    // With `connectNow`, connects at once (DataError when that fails).
    explicit DataModuleSession(TDM_Objet& dm, bool connectNow = true);
    ~DataModuleSession();
    DataModuleSession(const DataModuleSession&) = delete;
    DataModuleSession& operator=(const DataModuleSession&) = delete;

    // Closes the connection for a step that opens its own.
    void release();
    // Connects again; DataError when that fails.
    void acquire();

  private:
    TDM_Objet& m_dm;
    bool m_wasConnected;
};

} // namespace cave::integrity
