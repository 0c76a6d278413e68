/*
 * Fills the interpreter's `offered` map with the members of elements and the global functions
 * `delay` and `getClass`. Properties and methods act on the element at once. Handlers, frame
 * functions, tweens and delays are registered under the owner `pending`, and each carries a quota
 * ticket inside its closure, so that destroying the closure gives the place back. A bad name or a
 * full quota throws a ScriptError before anything is registered.
 */
#include "platform/script/stage_bindings.h"

#include <algorithm>

#include "platform/script/interpreter.h"

namespace fm {
namespace {

// Elements live outside the script's own memory, so they have a limit of their own.
constexpr std::size_t kMostCreated = 500;
constexpr double kFrameLength = 1000.0 / Stage::kFrameRate;  // in milliseconds
// In instructions: queuing a delay, and waking for it later, beyond the call that asks for it.
constexpr double kScheduled = 20;

template <class T>
using Names = std::initializer_list<std::pair<const char*, T>>;

// Matches the whole name, case included, and returns the value by copy, since the list is only a
// temporary of the caller.
template <class T>
T named(const std::string& name, Names<T> names) {
  const auto* found = std::ranges::find(names, name, &std::pair<const char*, T>::first);
  if (found == names.end()) throw ScriptError("unknown name " + name);
  return found->second;
}

Input inputNamed(const std::string& name) {
  return named<Input>(name, {{"press", Input::Press},
                             {"release", Input::Release},
                             {"click", Input::Click},
                             {"move", Input::Move},
                             {"over", Input::Over},
                             {"out", Input::Out},
                             {"leave", Input::Leave},
                             {"change", Input::Change}});
}

// Parts left out of the goal stay empty rather than becoming 0: {x = 100} gives x = 100, no y,
// scale or alpha, and Ease::Out. Indexing throws if the goal is not a table, and a part that is
// not a finite number throws too.
TweenTo tweenGoal(const ScriptValue& goal) {
  const auto part = [&](const char* name) {
    return goal[name].isNil() ? std::nullopt : std::optional(goal[name].number());
  };
  const Ease ease =
      named<Ease>(goal["ease"].orElse("out").text(), {{"linear", Ease::Linear},
                                                      {"in", Ease::In},
                                                      {"out", Ease::Out},
                                                      {"inOut", Ease::InOut},
                                                      {"exponentialOut", Ease::ExponentialOut},
                                                      {"back", Ease::Back}});
  return {part("x"), part("y"), part("scale"), part("alpha"), ease};
}

// `where` is a frame number or a label.
int frameOf(const Element& clip, const ScriptValue& where) {
  return where.isText() ? clip.frameOf(where.text()) : where.integer();
}

// Element members share one map with the global names, and the prefix keeps them apart. Listing a
// member again replaces the earlier entry.
void offerMembers(Interpreter& interpreter, Names<Offered> members) {
  for (const auto& [name, member] : members) {
    interpreter.offered[std::string(kElementMember) + name] = member;
  }
}

// Makes a getter and a setter from a pointer to a data member. The pointer may belong to a base
// class, as with Placement::x, because it is applied to an Element.
template <class T, class Class>
Offered field(T Class::*member) {
  return {.get = [member](Element& element) { return element.*member; },
          .set = [member](Element& element, T value) { element.*member = value; }};
}

// Entries with only a getter, such as `frame` and `playing`, are read-only to scripts; they change
// through methods like gotoAndStop.
void offerProperties(Interpreter& interpreter) {
  offerMembers(interpreter,
               {{"x", field(&Placement::x)},
                {"y", field(&Placement::y)},
                {"scaleX", field(&Placement::scaleX)},
                {"scaleY", field(&Placement::scaleY)},
                {"rotation", field(&Placement::rotation)},
                {"alpha", field(&Placement::alpha)},
                {"visible", field(&Element::visible)},
                {"takesInput", field(&Element::takesInput)},
                {"childrenTakeInput", field(&Element::childrenTakeInput)},
                {"handCursor", field(&Element::handCursor)},
                {"name", {.get = [](Element& e) { return e.name; }}},
                {"frame", {.get = [](Element& e) { return e.frame(); }}},
                {"frameCount", {.get = [](Element& e) { return e.frameCount(); }}},
                {"label", {.get = [](Element& e) { return e.label(); }}},
                {"playing", {.get = [](Element& e) { return e.playing(); }}},
                {"text",
                 {.get = [](Element& e) { return e.text(); },
                  .set = [](Element& e, const std::string& text) { e.setText(text); }}}});
}

void offerMethods(Interpreter& interpreter) {
  // A text is taken as a label, so "3" means the label "3" and not frame 3. Anything else must be
  // a whole number, or `integer` throws.
  const auto gotoAndPlay = [](Element& e, const ScriptValue& where) {
    where.isText() ? e.gotoAndPlay(where.text()) : e.gotoAndPlay(where.integer());
  };
  const auto gotoAndStop = [](Element& e, const ScriptValue& where) {
    where.isText() ? e.gotoAndStop(where.text()) : e.gotoAndStop(where.integer());
  };
  offerMembers(interpreter,
               {{"child", {[](Element& e, const std::string& path) { return e.find(path); }}},
                {"add", {[](Element& e, Element& child) { return &e.add(child.ptr()); }}},
                {"remove", {[](Element& e) { e.remove(); }}},
                {"bringToFront", {[](Element& e) { e.bringToFront(); }}},
                {"overlaps", {[](Element& e, Element& other) { return e.overlaps(other); }}},
                {"setInput", {[](Element& e, bool enabled) { e.setInput(enabled); }}},
                {"play", {[](Element& e) { e.play(); }}},
                {"stop", {[](Element& e) { e.stop(); }}},
                {"gotoAndPlay", {gotoAndPlay}},
                {"gotoAndStop", {gotoAndStop}},
                {"setTextKey", {[](Element& e, const std::string& key) { e.setTextKey(key); }}},
                {"setArgument", {[](Element& e, const std::string& text) { e.setArgument(text); }}},
                {"localize", {[](Element& e) { e.localize(); }}}});
}

// Runs `function` after `milliseconds`, or, once the package has spent its budget of that frame,
// in the next frame with a budget left.
void later(Interpreter& interpreter, double milliseconds, const ScriptFunction& function,
           const std::shared_ptr<const void>& ticket) {
  // The task holds the ticket and hands it on when it has to wait another frame. The place
  // therefore stays taken across retries, and a delay put off many times still counts once.
  auto task = [&interpreter, function, ticket] {
    if (interpreter.refuses()) return later(interpreter, kFrameLength, function, ticket);
    function();
  };
  interpreter.stage.scheduler().after(interpreter.pending, milliseconds, std::move(task));
}

// What runs later. Each holds a ticket of its quota for as long as it may still run.
void offerCallbacks(Interpreter& interpreter) {
  // The lambdas below refer to the interpreter and its owner, not to locals of this function, so
  // they stay usable after it returns, for as long as the interpreter lives.
  Owner& owner = interpreter.pending;
  const auto on = [&](Element& e, const std::string& input, const ScriptFunction& handler) {
    // The name is resolved before a ticket is taken, so an unknown input uses up no place.
    const Input kind = inputNamed(input);
    e.on(kind, owner, "",
         [handler, ticket = interpreter.bindings.take(owner)](const InputEvent& event) {
           handler({event.target, event.position.x, event.position.y});
         });
  };
  const auto off = [&owner](Element& e, const std::string& input) {
    e.off(inputNamed(input), owner);
  };
  const auto bind = [&](Element& e, const ScriptValue& where, const ScriptFunction& function) {
    const int frame = frameOf(e, where);
    // A frame the clip does not have is ignored without an error and before a ticket is taken:
    // with 10 frames, 0 and 11 do nothing.
    if (frame < 1 || frame > e.frameCount()) return;
    // Frame functions and input handlers draw on the same `bindings` quota.
    e.bindFrame(frame, owner,
                [function, &e, ticket = interpreter.bindings.take(owner)] { function({e}); });
  };
  const auto tween = [&](Element& e, double seconds, const ScriptValue& goal,
                         const std::optional<ScriptFunction>& done) {
    // Reading the goal first means that a bad one throws before a place is taken or the tween
    // starts.
    const TweenTo to = tweenGoal(goal);
    e.stage().tweens().start(owner, e, seconds, to,
                             [done, ticket = interpreter.tweens.take(owner)] {
                               if (done) (*done)();
                             });
  };
  offerMembers(interpreter, {{"on", {on}}, {"off", {off}}, {"bind", {bind}}, {"tween", {tween}}});

  interpreter.offered["delay"].call = [&](double milliseconds, const ScriptFunction& function) {
    // Charged once per request, before a place is taken; the retries in `later` add no further
    // charge of this kind.
    interpreter.stage.meter().charge(kScheduled);
    // Without a least delay, a function that asks for itself again would stop the clock.
    later(interpreter, std::max(1.0, milliseconds), function, interpreter.delays.take(owner));
  };
}

void offerGetClass(Interpreter& interpreter) {
  // Weak references let the list count elements without keeping them alive. The list is shared by
  // copies of the offered function, so they all count against one limit.
  const auto created = std::make_shared<std::vector<std::weak_ptr<Element>>>();
  interpreter.offered["getClass"].call = [&interpreter, created](const std::string& symbol) {
    // Only destroyed elements free a place. With 500 alive the next call throws; once one of them
    // is gone, 499 remain and the call succeeds.
    std::erase_if(*created, [](const auto& element) { return element.expired(); });
    if (created->size() >= kMostCreated) throw ScriptError("too many elements");
    ElementPtr element = interpreter.stage.createFor(interpreter.package, symbol);
    // Recorded only after creation, so a throw from createFor leaves the count unchanged. One call
    // adds one entry, however many children the element has.
    created->push_back(element);
    return element;
  };
}

}  // namespace

// Must run before the script uses any of these names; the Sandbox constructor calls it before it
// opens them. The four steps fill different names, so their order does not matter.
void offerStageBindings(Interpreter& interpreter) {
  offerProperties(interpreter);
  offerMethods(interpreter);
  offerCallbacks(interpreter);
  offerGetClass(interpreter);
}

}  // namespace fm
