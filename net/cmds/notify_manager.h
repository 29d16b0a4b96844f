// The dispatch tables of the phone's cloud-file commands: a handler is a
// Notify over two arguments, and a NotifyManager maps keys to shared handlers.
// A table is filled while it is built, before the packet thread reads it, and
// read without a lock afterwards; a key with no handler does nothing.
#pragma once

#include <map>
#include <memory>

namespace util {

class noncopyable {
 protected:
  noncopyable() = default;
  ~noncopyable() = default;

 public:
  noncopyable(const noncopyable&) = delete;
  noncopyable& operator=(const noncopyable&) = delete;
};

template <typename Arg1, typename Arg2>
class Notify {
 public:
  virtual ~Notify() = default;
  virtual void Handle(const Arg1& first, const Arg2& second) = 0;
};

template <typename Key, typename Arg1, typename Arg2>
class NotifyManager : private noncopyable {
 public:
  using Handler = ::util::Notify<Arg1, Arg2>;

  void Register(Key key, std::shared_ptr<Handler> handler) { m_handlers[key] = std::move(handler); }

  void Notify(Key key, const Arg1& first, const Arg2& second) const {
    const auto found = m_handlers.find(key);
    if (found != m_handlers.end() && found->second) {
      found->second->Handle(first, second);
    }
  }

 private:
  std::map<Key, std::shared_ptr<Handler>> m_handlers;
};

}  // namespace util
