// The network settings of every knowledge-base request, from the settings.
#pragma once

#include "FtpUpload.h"
#include "KnowledgeBaseSettings.h"

namespace cave::winesheet {

net::NetLimits netLimitsOf(const settings::KnowledgeBaseSettings& s);
net::FtpAccount ftpAccountOf(const settings::KnowledgeBaseSettings& s);

} // namespace cave::winesheet
