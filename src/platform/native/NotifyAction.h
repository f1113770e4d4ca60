#pragma once

namespace corvana {

class FileNotifications;
class ScriptRunner;

// The script action `notify CHIPS`: delivers a notification carrying that
// many bonus chips to the application, as if one fell due right now.
void addNotifyAction(ScriptRunner& runner, FileNotifications& notifications);

}  // namespace corvana
