// Reads a database's schema from the engine's catalogue (RDB$ tables):
// user domains, tables with fields, primary keys, other indices, procedures
// with their parameters and source, and views with their source.
#pragma once

#include "SchemaObjects.h"

#include <QSqlDatabase>

namespace cave::upgrade {

class SchemaReader {
  public:
    explicit SchemaReader(QSqlDatabase db) : m_db(std::move(db)) {}

    // The whole schema, objects in name order; false when a catalogue query failed.
    [[nodiscard]] bool read(Schema& schema);

  private:
    bool readDomains(Schema& schema);
    bool readTables(Schema& schema);
    bool readPrimaryKeys(Schema& schema);
    bool readIndices(Schema& schema);
    bool readProcedures(Schema& schema);
    bool readViews(Schema& schema);

    QSqlDatabase m_db;
};

} // namespace cave::upgrade
