/*
 * Takes request targets apart and builds the usual kinds of reply. Lookups parse the query afresh
 * each time and keep nothing, and the status and error pages all go through Reply::page(), which
 * inserts its texts as HTML without escaping them.
 */
#include "demo_server/Exchange.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUuid>

#include <microhttpd.h>

#include <algorithm>

namespace tavio::demo {

QString Request::path() const
{
    return target.section('?', 0, 0);
}

Fields Request::variables() const
{
    const auto decoded = [](const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); };
    Fields fields;
    // The query is split before it is decoded, so an escaped "&" or "=" stays inside its value.
    // "a=b=c" gives "a" the value "b=c", and a "+" stays a plus.
    for (const QString& field : target.section('?', 1).replace(';', '&').split('&', Qt::SkipEmptyParts))
        fields.emplace_back(decoded(field.section('=', 0, 0)), decoded(field.section('=', 1)));
    return fields;
}

QString Request::variable(const QString& name) const
{
    const Fields fields = variables();
    // The first of several equal names wins. A missing variable and an empty one look the same to
    // the caller.
    const auto field = std::ranges::find(fields, name, &Fields::value_type::first);
    return field == fields.end() ? QString() : field->second;
}

Reply Reply::json(const QJsonObject& object)
{
    return {.contentType = "application/json", .body = QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

Reply Reply::page(unsigned status, const QString& title, const QString& bodyHtml)
{
    // As wide as a phone's screen, rather than a desktop's page shrunk onto it.
    constexpr auto HEAD = R"(<!DOCTYPE html>
<html><head><meta name="viewport" content="width=device-width, initial-scale=1"><title>)";
    const QString html = HEAD + title + "</title></head><body>" + bodyHtml + "</body></html>";
    return {.status = status, .contentType = "text/html; charset=utf-8", .body = html.toUtf8()};
}

Reply Reply::statusPage(unsigned status)
{
    const QString title = QString::number(status) + ' ' + MHD_get_reason_phrase_for(status);
    return page(status, title, "<p>" + title + "</p>");
}

Reply Reply::redirect(const QString& location)
{
    return {.status = MHD_HTTP_FOUND, .headers = {{"Location", location}}};
}

QString randomToken()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace tavio::demo
