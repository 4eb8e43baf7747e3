// Whether the user is taken as an administrator of printers.
#pragma once

#include <QString>
#include <QStringList>

struct UserFacts {
  unsigned uid = 0;
  QString userName;
  QStringList groups;  // names of the user's groups
  bool known = false;  // false when the user's groups could not be read
};

// The running process's user and groups.
UserFacts CurrentUserFacts();

// The system's generation as the checks know it: always 6 here.
int GetOsVersionCode();

// The super-user and the print administrators' groups pass; on a version
// code above 2 every user but the guest account passes too.
bool IsUserAdmin(const UserFacts& facts, int osVersionCode);
bool IsUserAdmin();
