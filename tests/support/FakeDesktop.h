#pragma once

#include "platform/Browser.h"
#include "platform/PhotoGallery.h"
#include "platform/SaveDialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavio {

// The services that the app hands things to. These note what they get.

struct NamedFile {
    QString name;
    QByteArray bytes;

    bool operator==(const NamedFile&) const = default;
};

class FakeGallery final : public PhotoGallery {
public:
    QString add(const QString& name, const QByteArray& bytes) override
    {
        if (failure.isEmpty())
            pictures.push_back({name, bytes});
        return failure;
    }

    /// What goes wrong with every picture, if anything does.
    QString failure;
    std::vector<NamedFile> pictures;
};

class FakeSaveDialog final : public SaveDialog {
public:
    void offer(const QString& proposedName, const QByteArray& bytes) override
    {
        offers.push_back({proposedName, bytes});
    }

    std::vector<NamedFile> offers;
};

class FakeBrowser final : public Browser {
public:
    void open(const QString& url) override { pages.append(url); }

    QStringList pages;
};

} // namespace tavio
