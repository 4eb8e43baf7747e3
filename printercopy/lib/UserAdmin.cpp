/*
 * Reads the effective user's id, name and group names from the system databases, then decides
 * admin status from them. Root passes, members of the listed print-admin groups pass, and on
 * version codes above 2 every user other than the guest account passes. Because GetOsVersionCode
 * answers 6, that last rule applies whenever the groups could be read.
 */
#include "UserAdmin.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// The groups of CUPS's system group, whose members administer printers.
const char* const kPrintAdminGroups[] = {"lpadmin", "sys", "root"};
const char* const kGuestUser = "nobody";

}  // namespace

UserFacts CurrentUserFacts() {
  UserFacts facts;
  facts.uid = static_cast<unsigned>(geteuid());
  if (const passwd* user = getpwuid(geteuid())) facts.userName = QString::fromLocal8Bit(user->pw_name);
  // The first call only counts the supplementary groups. The effective group is appended
  // afterwards because getgroups need not include it.
  const int count = getgroups(0, nullptr);
  // If either query fails, known stays false and IsUserAdmin refuses the user.
  if (count < 0) return facts;
  std::vector<gid_t> ids(static_cast<size_t>(count) + 1);
  const int read = getgroups(count, ids.data());
  if (read < 0) return facts;
  ids.resize(static_cast<size_t>(read));
  ids.push_back(getegid());
  for (gid_t id : ids) {
    // Ids that have no group entry are skipped and do not fail the whole read.
    if (const group* entry = getgrgid(id)) facts.groups << QString::fromLocal8Bit(entry->gr_name);
  }
  facts.known = true;
  return facts;
}

int GetOsVersionCode() { return 6; }

bool IsUserAdmin(const UserFacts& facts, int osVersionCode) {
  if (!facts.known) return false;
  if (facts.uid == 0) return true;
  for (const char* name : kPrintAdminGroups) {
    if (facts.groups.contains(QString::fromLatin1(name))) return true;
  }
  if (osVersionCode > 2) return facts.userName != QString::fromLatin1(kGuestUser);
  return false;
}

bool IsUserAdmin() { return IsUserAdmin(CurrentUserFacts(), GetOsVersionCode()); }
