#pragma once

#include <unistd.h>

// Root opens any file whatever its permissions, so a permission check needs an ordinary user.
// When the tests run as root this takes the effective user "nobody" for its lifetime.
class Unprivileged {
 public:
  Unprivileged() {
    if (::geteuid() == 0) {
      switched_ = ::seteuid(kNobody) == 0;
      failed_ = !switched_;
    }
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  Unprivileged(Unprivileged&&) = delete;
  Unprivileged& operator=(Unprivileged&&) = delete;
  ~Unprivileged() {
    if (switched_) {
      static_cast<void>(::seteuid(0));
    }
  }

  // The user could not be switched; permission checks cannot run.
  bool Failed() const { return failed_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool switched_ = false;
  bool failed_ = false;
};
