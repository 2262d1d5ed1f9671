#pragma once
// One argument of a bridge command: its name, the JSON type it takes, whether it may be left out,
// and for numbers the range it accepts. The bridge checks every line against these before the
// command runs, so a handler only ever sees arguments of the declared types.
#include <optional>
#include <string>

namespace qm {

enum class BridgeArgType { Int, Number, String, Bool, Object, Array, Any };

struct BridgeArg {
  std::string name;
  BridgeArgType type = BridgeArgType::Any;
  std::string help;
  bool required = true;
  std::optional<double> min;
  std::optional<double> max;

  static BridgeArg Int(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Int, std::move(help));
  }
  static BridgeArg Number(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Number, std::move(help));
  }
  static BridgeArg String(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::String, std::move(help));
  }
  static BridgeArg Bool(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Bool, std::move(help));
  }
  static BridgeArg Object(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Object, std::move(help));
  }
  static BridgeArg Array(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Array, std::move(help));
  }
  static BridgeArg Any(std::string name, std::string help) {
    return Make(std::move(name), BridgeArgType::Any, std::move(help));
  }

  BridgeArg Optional() const {
    BridgeArg a = *this;
    a.required = false;
    return a;
  }
  BridgeArg Range(double lo, double hi) const {
    BridgeArg a = *this;
    a.min = lo;
    a.max = hi;
    return a;
  }

  // "integer", "number", "string" ...
  static const char* TypeName(BridgeArgType type);

 private:
  static BridgeArg Make(std::string name, BridgeArgType type, std::string help) {
    BridgeArg a;
    a.name = std::move(name);
    a.type = type;
    a.help = std::move(help);
    return a;
  }
};

}  // namespace qm
