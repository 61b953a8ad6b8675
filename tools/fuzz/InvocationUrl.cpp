/*
 * Parses the input as a URL and checks the parts against the text they came from, first for any
 * URL, then for a Dropbox approval.
 */
#include "app/DropboxReturn.h"
#include "base/URLParser.h"
#include "fuzz/Fuzz.h"

namespace tavio {

void fuzz(const QByteArray& input)
{
    const QString url = QString::fromUtf8(input);
    const URLParser parts = URLParser::parse(url);
    require(url.startsWith(parts.source.value()), "the parts cover the start of the URL");
    require(parts.source->endsWith(parts.authority.value() + parts.relative.value()), "no gap parts them");
    // A path without a directory must equal its file part alone.
    require(parts.path == parts.directory.value_or("") + parts.file.value(), "a path splits without loss");

    if (const auto approval = DropboxReturn::parse(url)) {
        require(url.contains("oauth_token=" + approval->token) && url.contains("uid=" + approval->uid),
                "an approval says what the URL says");
    }
}

} // namespace tavio
