#pragma once

namespace tk {
// Shows the messages of the value-text procedures as message boxes and focuses the field named with them.
void InstallValueTextMessages();
}  // namespace tk
