#include "ProducerLinks.h"

#include <QRegularExpression>

namespace cave::prod {

std::optional<QUrl> webAddress(const QString& stored)
{
    QString text = stored.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QRegularExpressionMatch m = scheme.match(text);
    // "www.x.fr:8080" has no scheme: a port follows digits, a scheme does not.
    const QString rest = text.mid(m.capturedLength());
    const bool hasScheme = m.hasMatch() && !(!rest.isEmpty() && rest.front().isDigit());
    if (!hasScheme)
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (s != QLatin1String("http") && s != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> mailAddress(const QString& stored)
{
    QString address = stored.trimmed();
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address = address.mid(7).trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode makes the text one path, so a "?" or a space is percent-encoded ("%3F", "%20"
    // in the tests) and starts no query.
    url.setPath(address, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace cave::prod
