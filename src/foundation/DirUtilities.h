#pragma once

#include <QString>

// Directory trees for the backup and restore pages. Hidden entries are neither copied nor removed; symbolic links
// are never followed: removal takes the link itself away and copying skips it.

// Removes the tree; true when the directory is gone or never existed. A path that is itself a link loses the link.
bool rmDir(const QString& path);

// Puts a copy of the source tree in place of the target. The copy is made in a new directory beside the target and
// swapped in only once it is complete, so a failed copy leaves the target as it was. 0; -9993 when the source does
// not exist; -9999 when the target's parent does not exist, the target lies inside the source, the target holds a
// hidden entry (it could not be removed whole), or any step fails.
int cpDir(const QString& source, const QString& target);
