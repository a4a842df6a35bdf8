#pragma once

// Console commands for the device answers the services read:
// `lang CODE`, `geo CODE` / `geo error`, `net online` / `net offline`.
namespace ServicesConsole {
void Register();
}
