/*
 * Connects the script runner to the notification schedule: the step's one argument goes on as
 * text, and a refusal comes back as an error message, success as an empty string.
 */
#include "platform/native/NotifyAction.h"

#include "platform/ScriptRunner.h"
#include "platform/native/FileNotifications.h"

namespace corvana {

void addNotifyAction(ScriptRunner& runner, FileNotifications& notifications) {
    // The action keeps a reference, so the notifications must outlive its last run.
    runner.addAction("notify", ScriptSyntax{{ScriptArg::Count}, {}},
                     [&notifications](ScriptRunner&, const ScriptStep& step) -> std::string {
                         if (!notifications.deliverNow(step.args.at(0)))
                             return "no scheduled notification carries " + step.args.at(0) +
                                    " chips (or no handler is registered)";
                         return {};
                     });
}

}  // namespace corvana
