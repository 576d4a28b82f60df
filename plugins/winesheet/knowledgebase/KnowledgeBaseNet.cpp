/*
 * Turns the knowledge-base settings into the limits and the FTP account that the network calls
 * take.
 */
#include "KnowledgeBaseNet.h"

namespace cave::winesheet {

net::NetLimits netLimitsOf(const settings::KnowledgeBaseSettings& s)
{
    net::NetLimits limits;
    // Seconds to milliseconds: 30 gives 30000.
    limits.timeoutMs = s.timeoutSeconds * 1000L;
    limits.caFile = s.caFile;
    return limits;
}

net::FtpAccount ftpAccountOf(const settings::KnowledgeBaseSettings& s)
{
    return {s.ftpHost, s.ftpPort, s.ftpUser, s.ftpPassword, s.requireTls};
}

} // namespace cave::winesheet
