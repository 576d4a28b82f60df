// A database schema as read from the engine's catalogue: domains, tables
// with their fields, primary keys, indices, procedures and views, each able
// to give the statement that creates it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cave::upgrade {

// An identifier in double quotes, inner quotes doubled. Upper-case quoted
// names are the same objects as unquoted ones.
QString quoteIdentifier(const QString& name);

struct Domain {
    QString name;
    QString definition; // type, default, NOT NULL and check, after "AS"
    QString creationSql() const;
};

struct Field {
    QString name;
    QString typeText;      // domain name or data type, with COMPUTED BY when computed
    QString defaultSource; // "DEFAULT ..." or empty
    bool notNull = false;
    // The text after the field name in a column definition.
    QString definition() const;
    // The definition without NOT NULL (a column is added nullable first).
    QString nullableDefinition() const;
};

struct Table {
    QString name;
    QList<Field> fields; // in position order
    const Field* field(const QString& fieldName) const;
    QString creationSql() const;
};

struct PrimaryKey {
    QString name;
    QString table;
    QStringList columns;
    QString creationSql() const;
};

struct Index {
    QString name;
    QString table;
    QStringList columns;
    QString expression; // COMPUTED BY source, when an expression index
    bool unique = false;
    bool descending = false;
    QString creationSql() const;
};

struct Parameter {
    QString name;
    QString typeText;
    QString defaultSource;
    bool notNull = false;
    QString declaration() const;
};

struct Procedure {
    QString name;
    QList<Parameter> inputs;
    QList<Parameter> outputs;
    QString source;              // the body after "AS"
    QString creationSql() const; // CREATE OR ALTER
};

struct View {
    QString name;
    QStringList columns;
    QString source;              // the select after "AS"
    QString creationSql() const; // CREATE OR ALTER
};

struct Schema {
    QList<Domain> domains;
    QList<Table> tables;
    QList<PrimaryKey> primaryKeys;
    QList<Index> indices;
    QList<Procedure> procedures;
    QList<View> views;

    const Domain* domain(const QString& name) const;
    const Table* table(const QString& name) const;
    const Index* index(const QString& name) const;
    const Procedure* procedure(const QString& name) const;
    const View* view(const QString& name) const;
    bool hasPrimaryKey(const QString& table, const QString& name) const;
};

} // namespace cave::upgrade
