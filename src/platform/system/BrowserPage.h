#pragma once
#include <functional>
#include <string>

namespace wl {

/// Where the game meets a web browser: the system's browser on the desktop, the game's own page in
/// the browser build (BrowserPage.web.cpp).

/// Opens `url` without waiting: in the system's browser (xdg-open) on the desktop, in a new tab
/// from the game's page, which leaves the game's tab where it is.
void OpenInBrowser(const std::string& url);

/// Lets the game's page read `name` through wl_page_read(name): a read-only view for tests and
/// tools in the page (the scene dump, as the headless driver writes it). Main thread only; an
/// empty reader removes the name. The desktop has no page: nothing is kept there.
void ExposeToPage(const std::string& name, std::function<std::string()> reader);

}  // namespace wl
