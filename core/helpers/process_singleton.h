// The one object of a class for the whole process, made on first use (the
// language's guarded initialisation is the lock and its second check) and
// never destroyed, for objects such as windows that callers may still reach
// while the process ends.
#pragma once

template <typename T>
T* ProcessSingleton() {
  static T* const instance = new T;
  return instance;
}
