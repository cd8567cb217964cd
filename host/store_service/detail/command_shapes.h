// The two shapes most store commands share: an action that takes one text member (an id), and
// an action without arguments. Both answer {ok: true}.
#pragma once

#include <string>
#include <string_view>

#include "host/store_service/detail/store_commands.h"
#include "state/json_args.h"

namespace ozlyn::host::detail {

[[nodiscard]] inline JsonValue done() {
  return JsonValue::Object{{"ok", true}};
}

// Runs `action(session, text)` with the text of the member `member`.
template <class Action>
[[nodiscard]] StoreCommand withTextMember(std::string_view member, Action action) {
  return
      [member = std::string(member), action](StoreServiceContext& context, const StoreCall& call) {
        const std::string text = requireString(call.args, member);
        onStore(context, [&](StoreSession& session) { action(session, text); });
        return done();
      };
}

template <class Action>
[[nodiscard]] StoreCommand withoutArguments(Action action) {
  return [action](StoreServiceContext& context, const StoreCall&) {
    onStore(context, [&](StoreSession& session) { action(session); });
    return done();
  };
}

}  // namespace ozlyn::host::detail
