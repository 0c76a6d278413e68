#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/script/script_value.h"

namespace fm {

using ScriptArguments = std::vector<ScriptValue>;

// A C++ function as a script calls it. Made from a lambda, it checks and converts the arguments by
// the lambda's parameters: bool, int, double, std::string, Element&, ScriptFunction, Value,
// ScriptValue, or std::optional of one of these for an argument that may be nil. Arguments beyond
// the parameters are ignored. The result is void or whatever a ScriptValue can be made from.
class Native {
 public:
  Native() = default;
  template <class Lambda>
  requires(!std::is_same_v<Lambda, Native>) Native(Lambda lambda)
      : call_(adapt(std::move(lambda), &Lambda::operator())) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  ScriptValue operator()(const ScriptArguments& arguments) const { return call_(arguments); }
  // This function, with `check` in front of it; `check` refuses a call by throwing ScriptError.
  Native withCheck(std::function<void()> check) const {
    Native checked;
    checked.call_ = [check = std::move(check), call = call_](ScriptArguments arguments) {
      check();
      return call(std::move(arguments));
    };
    return checked;
  }

 private:
  template <class T>
  static decltype(auto) convert(const ScriptValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value.truthy();
    } else if constexpr (std::is_same_v<T, int>) {
      return value.integer();
    } else if constexpr (std::is_same_v<T, double>) {
      return value.number();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.text();
    } else if constexpr (std::is_same_v<T, Element>) {
      return value.element();
    } else if constexpr (std::is_same_v<T, ScriptFunction>) {
      return value.function();
    } else if constexpr (std::is_same_v<T, Value>) {
      return value.toValue();
    } else if constexpr (std::is_same_v<T, ScriptValue>) {
      return value;
    } else {
      return value.isNil() ? T() : T(convert<typename T::value_type>(value));
    }
  }

  template <class Lambda, class Result, class... Parameters>
  static auto adapt(Lambda lambda, Result (Lambda::*)(Parameters...) const) {
    return [lambda = std::move(lambda)](ScriptArguments arguments) {
      arguments.resize(sizeof...(Parameters));
      const auto call = [&]<std::size_t... I>(std::index_sequence<I...>)->Result {
        return lambda(convert<std::remove_cvref_t<Parameters>>(arguments[I])...);
      };
      if constexpr (std::is_void_v<Result>) {
        call(std::index_sequence_for<Parameters...>());
        return ScriptValue();
      } else {
        return ScriptValue(call(std::index_sequence_for<Parameters...>()));
      }
    };
  }

  std::function<ScriptValue(ScriptArguments)> call_;
};

}  // namespace fm
