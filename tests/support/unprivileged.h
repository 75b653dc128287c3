// Parts of a test run in a forked child with a time limit, most as an ordinary user that has
// given up root for good, some without the system's /proc.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

// The unprivileged user and group ("nobody") that such parts run as.
const uid_t NobodyUser = 65534;
const gid_t NobodyGroup = 65534;

// Whether this test program can make files of other users and act as one (it runs as root).
bool CanActAsNobody();
// Runs Body in a forked child that has dropped every group and privilege to NobodyUser and
// NobodyGroup, and gives back what Body returned, or how the child ended when Body did not
// finish (an error that escaped it, a signal, the child's time limit of 60 seconds).
std::string AsNobody(const std::function<std::string()>& Body);
// The same with the test program's own rights: a part that might hang ends at the time limit.
std::string InChildWithinLimit(const std::function<std::string()>& Body);
// The same where the system's /proc is not there, as in a chroot or a small container: the child
// has a mount namespace of its own with an empty memory-backed folder over /proc. When the
// system refuses that, the child says so instead of running Body.
std::string WithoutProc(const std::function<std::string()>& Body);
