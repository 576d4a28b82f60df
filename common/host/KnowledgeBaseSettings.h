// The knowledge base's deployment values, section "KnowledgeBase" of
// settings.ini: web address, FTP host and upload account, the name the
// cellar publishes under, the time-out, and the upload's encryption (TLS
// tried and used when offered; required only when RequireTls is on; CaFile
// names a certificate authority to trust beside the system's). The password
// has no built-in value.
#pragma once

#include <QString>

namespace cave::settings {

struct KnowledgeBaseSettings {
    QString webAddress; // base of the endpoints, "http://" or "https://"
    QString ftpHost;
    int ftpPort = 21;
    QString ftpUser;
    QString ftpPassword; // never logged or shown
    QString userName;    // names the uploaded files
    int timeoutSeconds = 30;
    bool requireTls = false; // no upload without encryption
    QString caFile;          // PEM file; empty: the system's authorities only
};

KnowledgeBaseSettings GetKnowledgeBaseSettings();

} // namespace cave::settings
