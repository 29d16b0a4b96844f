// The common base of the program's models (cloud resources, subjects, tools,
// students) and the counted handle through which cards, handlers and windows
// share one model without copying it. The model goes with its last handle.
// Handles are not thread-safe: a model shared with a worker is handed over,
// never used from two threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class IModel {
 public:
  virtual ~IModel() = default;
  int32_t kind = 0;  // set by the derived model
  std::wstring text;
};

template <typename Model>
class ModelHandle {
 public:
  ModelHandle() = default;
  // Takes ownership of a new model; a null model gives an empty handle.
  explicit ModelHandle(Model* model) : m_model(model), m_count(model != nullptr ? new int32_t(1) : nullptr) {}
  ModelHandle(const ModelHandle& other) : m_model(other.m_model), m_count(other.m_count) {
    if (m_count != nullptr) {
      ++*m_count;
    }
  }
  ModelHandle(ModelHandle&& other) noexcept
      : m_model(std::exchange(other.m_model, nullptr)), m_count(std::exchange(other.m_count, nullptr)) {}
  ModelHandle& operator=(ModelHandle other) noexcept {
    std::swap(m_model, other.m_model);
    std::swap(m_count, other.m_count);
    return *this;
  }
  virtual ~ModelHandle() { Release(); }

  // A new handle on the same model; empty for an empty handle.
  ModelHandle Share() const { return ModelHandle(*this); }

  // Gives up this handle's share; the last one deletes the model. The handle is
  // empty afterwards, so a later release or destruction does nothing.
  void Release() {
    if (m_count != nullptr && --*m_count == 0) {
      delete m_model;
      delete m_count;
    }
    m_model = nullptr;
    m_count = nullptr;
  }

  Model* Get() const { return m_model; }
  Model* operator->() const { return m_model; }
  explicit operator bool() const { return m_model != nullptr; }
  int32_t UseCount() const { return m_count != nullptr ? *m_count : 0; }

 private:
  Model* m_model = nullptr;
  int32_t* m_count = nullptr;
};
