// What the producer's web and mail buttons may open: a web address only
// over http or https ("http://" put before an address without a scheme),
// a mail address only as an encoded "mailto:".
#pragma once

#include <QUrl>

#include <optional>

namespace cave::prod {

std::optional<QUrl> webAddress(const QString& stored);
std::optional<QUrl> mailAddress(const QString& stored);

} // namespace cave::prod
