// Reads and writes one exit of bottles with its friends' rows.
#pragma once

#include "DataError.h"
#include "ExitRecord.h"
#include "WineStock.h"

namespace cave {
class TDM_Objet;
}

namespace cave::stockout {

class ExitStore {
  public:
    explicit ExitStore(TDM_Objet& dm) : m_dm(dm) {}

    // The stored exit, or a new one of the wine dated today for one bottle
    // when the key is 0 or unknown.
    Result<ExitRecord> loadExit(int exitKey, int wineKey);
    Result<QList<FriendRow>> loadFriendRows(int exitKey);
    // Every friend, ordered by name.
    Result<QList<Friend>> loadFriends();

    // Writes the exit, the friends typed that are not in `known` (each name
    // once), the new and changed friends' rows and the removal of
    // `removedRowKeys`, with the wine's new stock, in one transaction; an
    // exit that would leave fewer bottles bought than drunk is refused. On
    // any failure nothing is written; a failed statement is shown.
    StockChange save(const ExitRecord& exit, const QList<FriendRow>& rows, const QList<int>& removedRowKeys,
                     const QList<Friend>& known);

  private:
    struct Keys;
    bool drawKeys(const ExitRecord& exit, const QList<FriendRow>& rows, const QList<Friend>& known, Keys& keys);
    bool resolveFriend(const FriendRow& row, const QList<Friend>& known, Keys& keys, QVariant& friendKey);
    bool writeExit(const ExitRecord& exit, int exitKey);
    bool writeNewFriends(const Keys& keys);
    bool writeFriendRows(const ExitRecord& exit, const QList<FriendRow>& rows, const Keys& keys);
    bool deleteFriendRows(const QList<int>& rowKeys);

    TDM_Objet& m_dm;
};

} // namespace cave::stockout
