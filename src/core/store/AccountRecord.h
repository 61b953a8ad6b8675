#pragma once

#include "core/share/DropboxAccount.h"

#include <QCborMap>

namespace tavio {

/// Leaves the tokens null: they are for StoredSecrets to keep.
QCborMap writeAccount(const DropboxAccount& account);

/// Takes the tokens that an older store holds in the clear.
DropboxAccount readAccount(const QCborMap& record);

/// The tokens that are set, and nothing else.
QCborMap writeTokens(const DropboxAccount& account);

/// Fills in the tokens that the account lacks.
void readTokens(const QCborMap& record, DropboxAccount& account);

} // namespace tavio
