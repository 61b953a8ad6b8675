#pragma once

#include "core/share/DropboxAccount.h"
#include "core/store/Fields.h"

#include <QCborMap>

namespace tavio {

/// Leaves the tokens null: they are for StoredSecrets to keep.
QCborMap writeAccount(const DropboxAccount& account);

/// Takes the tokens that an older store holds in the clear.
DropboxAccount readAccount(const QCborValue& stored, Losses& losses);

/// The tokens that are set, and nothing else.
QCborMap writeTokens(const DropboxAccount& account);

/// Fills in the tokens that the account lacks.
void readTokens(StoredRecord& record, DropboxAccount& account);

} // namespace tavio
