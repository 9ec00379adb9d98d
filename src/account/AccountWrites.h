#pragma once

#include <string>

// The records of the account that its writes change, each written once at a time (PendingWrites);
// the controls that would write one are gated on the same name.
namespace AccountWrites {

inline const std::string password = "updateUserPassword";
// The head picture: its upload and the command naming it, as one write.
inline const std::string head = "userHead";
inline const std::string registration = "phoneResist";
inline const std::string passwordReset = "noteResetPasswd";
// A profile text is written under its command's opType (MineChangingViewController).

}  // namespace AccountWrites
