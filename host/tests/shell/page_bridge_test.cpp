// The real host under a display: the window's page comes from the embedded table, __HOST__
// answers through the bridge, and the access check holds, all seen from inside the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_context/app_context.h"
#include "assets/embedded_assets.h"
#include "shell/host_application.h"

namespace nimo::shell {
namespace {

using nlohmann::json;

// One check run inside the page: an async function body and what its result must be.
struct PageCheck {
  // The name labels failures. The body is run in the page as an async function, and expected is
  // compared with its parsed JSON result.
  std::string name;
  std::string body;
  json expected;
};

// What the test's command handler saw, in arrival order.
std::vector<std::string> g_handled;

// Records every command name before dispatching, so g_handled shows which calls got past the
// access check. echo returns its JSON args verbatim, fail_with rejects with args.text, and
// bytes_length returns the byte count, or -1 for a JSON payload. Any other name returns false,
// which the router answers as not found.
bool test_handler(bridge::CommandCall& call) {
  g_handled.push_back(call.name);
  const json* args = std::get_if<json>(&call.payload);
  if (call.name == "vpn_status") {
    call.respond(bridge::Reply::resolve(R"({"connected":false,"message":"Disconnected"})"));
  } else if (call.name == "echo") {
    call.respond(bridge::Reply::resolve(args != nullptr ? args->dump() : "null"));
  } else if (call.name == "fail_with") {
    call.respond(bridge::Reply::reject(args != nullptr ? args->value("text", "") : ""));
  } else if (call.name == "bytes_length") {
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&call.payload);
    call.respond(bridge::Reply::resolve(bytes != nullptr ? std::to_string(bytes->size()) : "-1"));
  } else {
    return false;
  }
  return true;
}

// Settles to {"ok": value} or {"err": rejection} so one shape covers both outcomes.
std::string settle(const std::string& call) {
  // The rejection value e is placed under err, so a rejected invoke yields its error text instead
  // of failing the check.
  return "try { return {ok: await " + call + "}; } catch (e) { return {err: e}; }";
}

std::string index_html() {
  // Reads the same embedded table the host serves, so the fetched page can be compared byte for
  // byte. Returns an empty string if the entry is missing.
  const auto bytes = assets::embedded_asset_table().get("/index.html");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::vector<PageCheck> first_load_checks() {
  // The value mixes quotes, a closing script tag and code. Each check embeds it with
  // json(...).dump(), which yields a valid JavaScript string literal.
  const std::string tricky = R"(</script>"); alert(1); ("')";
  return {
      {"the page is the private origin's start page",
       "return [location.origin, location.pathname];", json::array({"nimo://app", "/index.html"})},
      {"__HOST__ and its invoke exist", "return [typeof __HOST__, typeof __HOST__.core.invoke];",
       json::array({"object", "function"})},
      {"the start page comes from the embedded table",
       "return (await (await fetch('/index.html')).text());", index_html()},
      {"unknown routes answer with the start page",
       "const r = await fetch('/tabs'); return [r.status, r.headers.get('content-type'), "
       "(await r.text()).length];",
       json::array({200, "text/html; charset=utf-8", index_html().size()})},
      {"no content-security policy is sent",
       "return (await fetch('/index.html')).headers.get('content-security-policy');", nullptr},
      {"vpn_status answers with the handler's reply",
       settle("__HOST__.core.invoke('vpn_status', {})"),
       {{"ok", {{"connected", false}, {"message", "Disconnected"}}}}},
      {"an unknown command is rejected as not found",
       settle("__HOST__.core.invoke('VPN_STATUS')"),
       {{"err", "Command VPN_STATUS not found"}}},
      {"the empty name is rejected as not found",
       settle("__HOST__.core.invoke('', {})"),
       {{"err", "Command  not found"}}},
      {"a rejection arrives as the handler's text",
       settle("__HOST__.core.invoke('fail_with', {text: " + json(tricky).dump() + "})"),
       {{"err", tricky}}},
      {"replies are data: script-like text arrives unchanged",
       settle("__HOST__.core.invoke('echo', {text: " + json(tricky).dump() + "})"),
       {{"ok", {{"text", tricky}}}}},
      {"a byte payload reaches the handler as bytes",
       settle("__HOST__.core.invoke('bytes_length', new Uint8Array([1, 2, 255]))"),
       {{"ok", 3}}},
      {"calls made together are answered in the order sent",
       "const order = []; await Promise.all([1, 2, 3].map(i => "
       "__HOST__.core.invoke('echo', {i}).then(r => order.push(r.i)))); return order;",
       json::array({1, 2, 3})},
      {"the application service reports the version",
       settle("__HOST__.core.invoke('plugin:app|version')"),
       {{"ok", "0.1.10"}}},
      {"the application service reports the name",
       settle("__HOST__.app.getName()"),
       {{"ok", "VPN Nimo"}}},
      {"the application service reports the identifier",
       settle("__HOST__.app.getIdentifier()"),
       {{"ok", "com.vpnnimo.windows"}}},
      {"the window service's title query is granted",
       settle("__HOST__.window.title()"),
       {{"ok", "VPN Nimo"}}},
      {"setting the title is refused",
       settle("__HOST__.window.setTitle({value: 'Hacked'})"),
       {{"err", "Command plugin:window|set_title not allowed by ACL"}}},
      {"a granted command this host does not serve is answered as unknown",
       settle("__HOST__.core.invoke('plugin:path|join', {})"),
       {{"err", "Command plugin:path|join not found"}}},
      {"log writes are refused",
       settle("__HOST__.log.info('hello')"),
       {{"err", "Command plugin:log|write not allowed by ACL"}}},
      {"__HOST__.log cannot be replaced",
       "const before = __HOST__.log; try { __HOST__.log = null; } catch (e) {} "
       "return __HOST__.log === before && typeof before.error === 'function';",
       true},
      {"the host's channel is taken before the page runs", "return typeof window.__HOST_CHANNEL__;",
       "undefined"},
      {"the top page's own unkeyed post is refused before the handler",
       "return JSON.parse(await window.webkit.messageHandlers.nimoHost.postMessage("
       "JSON.stringify({cmd: 'vpn_status', args: {}})));",
       {{"ok", false}, {"error", "Command vpn_status not allowed by ACL"}}},
      {"frames of the page have no page scripts and are refused",
       "const out = []; for (const make of [f => {}, f => { f.srcdoc = '<p>x</p>'; }]) {"
       " const f = document.createElement('iframe'); make(f); document.body.append(f);"
       " await new Promise(r => setTimeout(r, 200));"
       " const w = f.contentWindow; out.push(typeof w.__HOST__);"
       " out.push(JSON.parse(await w.webkit.messageHandlers.nimoHost.postMessage("
       "JSON.stringify({cmd: 'load_login_credentials', args: {}}))).error); f.remove(); }"
       " return out;",
       json::array({"undefined", "Command load_login_credentials not allowed by ACL", "undefined",
                    "Command load_login_credentials not allowed by ACL"})},
      {"a message nested too deeply is refused, and the next call answers",
       "let deep = 0; for (let i = 0; i < 100; i += 1) deep = [deep];"
       "const refused = await __HOST__.core.invoke('echo', {deep}).catch(e => e);"
       "return [refused, await __HOST__.core.invoke('vpn_status', {})];",
       json::array({"bridge message refused: nested more than 64 levels deep",
                    {{"connected", false}, {"message", "Disconnected"}}})},
      {"a message over the size limit is refused, and the next call answers",
       "const refused = await __HOST__.core.invoke('echo', {text: 'x'.repeat(5 << 20)})"
       ".catch(e => e); return [refused.replace(/[0-9]+ bytes/, 'N bytes'),"
       " await __HOST__.core.invoke('vpn_status', {})];",
       json::array({"bridge message refused: N bytes, more than the limit of 4 MiB",
                    {{"connected", false}, {"message", "Disconnected"}}})},
      {"web storage is available to the origin",
       "localStorage.setItem('probe', 'kept'); return localStorage.getItem('probe');", "kept"},
  };
}

// With a service stand-in running (its address in NIMO_TEST_SERVICE_URL), the page of the
// private origin can call it across origins, preflight included.
std::vector<PageCheck> service_checks() {
  // An unset or empty variable yields no checks, and the expected count below adjusts to match.
  const char* url = std::getenv("NIMO_TEST_SERVICE_URL");
  if (url == nullptr || *url == '\0') return {};
  // "api/v1/user/token" is appended directly to the URL, so the variable's value must end with a
  // slash. Only the type of body.completed is checked, because the credentials are meant to be
  // wrong.
  return {{"the page can call the service from the private origin",
           "const form = new FormData(); form.append('email', 'nobody@example.com'); "
           "form.append('password', 'wrong'); "
           "const r = await fetch(" +
               json(std::string(url) + "api/v1/user/token").dump() +
               ", {method: 'POST', body: form, headers: {UUID: 'window-test'}}); "
               "const body = await r.json(); return typeof body.completed;",
           "boolean"}};
}

std::vector<PageCheck> after_reload_checks() {
  return {{"__HOST__ is there again after a reload",
           settle("__HOST__.core.invoke('vpn_status', {})"),
           {{"ok", {{"connected", false}, {"message", "Disconnected"}}}}}};
}

std::vector<PageCheck> foreign_page_checks() {
  // Builds a raw postMessage, because a foreign page has no __HOST__ wrapper to call through.
  const auto post = [](const std::string& name) {
    return "return JSON.parse(await window.webkit.messageHandlers.nimoHost.postMessage("
           "JSON.stringify({cmd: '" +
           name + "', args: {}})));";
  };
  return {{"the page now belongs to another origin", "return location.origin;",
           "https://elsewhere.example"},
          {"a page of another origin gets no page scripts", "return typeof __HOST__;", "undefined"},
          {"a page of another origin is refused before the handler",
           post("vpn_status"),
           {{"ok", false}, {"error", "Command vpn_status not allowed by ACL"}}},
          {"a page of another origin may not query the title either",
           post("plugin:window|title"),
           {{"ok", false}, {"error", "Command plugin:window|title not allowed by ACL"}}}};
}

// ok is the success flag from evaluate_in_page, and result is the raw JSON text it returned.
struct Observed {
  std::string name;
  bool ok = false;
  std::string result;
  json expected;
};

// Drives the run by counting page loads. Load 1 runs the first-load and service checks, then
// reloads. Load 2 runs the reload checks, then shows a foreign page. Load 3 runs the foreign
// checks, saves the title, and closes the window, which ends run. Any later load does nothing.
class PageRun {
 public:
  void on_load(HostApplication& app) {
    ++loads_;
    if (loads_ == 1) {
      auto checks = first_load_checks();
      for (auto& check : service_checks()) checks.push_back(std::move(check));
      run_all(app, std::move(checks), [&app] {
        app.evaluate_in_page("location.reload(); return null;", [](bool, std::string) {});
      });
    } else if (loads_ == 2) {
      run_all(app, after_reload_checks(), [this, &app] {
        // A snapshot of the handler count. Any growth after this point means a foreign page's call
        // reached the handler.
        handled_before_foreign_ = g_handled.size();
        app.show_foreign_page("<p>elsewhere</p>", "https://elsewhere.example/");
      });
    } else if (loads_ == 3) {
      run_all(app, foreign_page_checks(), [this, &app] {
        title_after_ = app.main_window_title();
        app.close_main_window();
      });
    }
  }

  std::vector<Observed> observed;
  std::string title_after_;
  std::size_t handled_before_foreign_ = 0;

 private:
  // Runs the checks one at a time, with each evaluation's callback starting the next. The queue
  // and the step function sit behind shared pointers, and the step holds a pointer to itself, so
  // both live on while callbacks are pending. then runs once the queue is empty.
  void run_all(HostApplication& app, std::vector<PageCheck> checks, std::function<void()> then) {
    auto remaining = std::make_shared<std::vector<PageCheck>>(std::move(checks));
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, &app, remaining, next, then] {
      if (remaining->empty()) {
        then();
        return;
      }
      // Taking checks from the front keeps them in listed order, which matters for the ordering
      // and storage checks.
      PageCheck check = std::move(remaining->front());
      remaining->erase(remaining->begin());
      // The check is copied into the callback, because the local variable is gone by the time the
      // callback runs.
      app.evaluate_in_page(check.body, [this, check, next](bool ok, std::string result) {
        observed.push_back({check.name, ok, result, check.expected});
        (*next)();
      });
    };
    (*next)();
  }
  int loads_ = 0;
};

// Builds the real host from the embedded table and runs it until PageRun closes the window, then
// compares every recorded outcome.
TEST(PageBridge, ThePageReachesTheHostOnlyAsAllowed) {
  PageRun page;
  HostBuilder builder;
  builder.command_handler = &test_handler;
  builder.on_page_loaded = [&page](HostApplication& app) { page.on_load(app); };
  auto built =
      HostApplication::build(std::move(builder), build_app_context(assets::embedded_asset_table()));
  ASSERT_TRUE(built.app) << built.error;
  const RunOutcome outcome = built.app->run();
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_FALSE(outcome.window_error);

  // The expected count is recomputed from the same list builders, so a check that never ran shows
  // up as a count mismatch.
  const std::size_t expected_checks = first_load_checks().size() + service_checks().size() +
                                      after_reload_checks().size() + foreign_page_checks().size();
  EXPECT_EQ(page.observed.size(), expected_checks) << "the page did not run every check";
  for (const Observed& o : page.observed) {
    ASSERT_TRUE(o.ok) << o.name << ": " << o.result;
    // Parsing without exceptions turns non-JSON text into a discarded value, which fails the
    // comparison instead of throwing.
    EXPECT_EQ(json::parse(o.result, nullptr, false), o.expected) << o.name << ": " << o.result;
  }
  EXPECT_EQ(page.title_after_, "VPN Nimo") << "a refused set_title changed the title";
  EXPECT_EQ(g_handled.size(), page.handled_before_foreign_)
      << "a call from a foreign page reached the command handler";
}

}  // namespace
}  // namespace nimo::shell

namespace nimo::shell {
namespace {

// Runs the real host once, evaluates `body` in the page when it has loaded, closes the window
// and returns the JSON result.
std::string run_once_and_evaluate(const std::string& body) {
  // The default is a JSON string, so a callback that never ran still yields a comparable result.
  std::string result = "\"no result\"";
  HostBuilder builder;
  builder.command_handler = &test_handler;
  bool done = false;
  builder.on_page_loaded = [&](HostApplication& app) {
    // Only the first load evaluates the body, and later loads are ignored.
    if (done) return;
    done = true;
    app.evaluate_in_page(body, [&app, &result](bool ok, std::string value) {
      // A failed evaluation becomes a JSON string, so the comparison message shows the error.
      result = ok ? value : json("error: " + value).dump();
      app.close_main_window();
    });
  };
  auto built =
      HostApplication::build(std::move(builder), build_app_context(assets::embedded_asset_table()));
  if (!built.app) return json("build failed: " + built.error).dump();
  const RunOutcome outcome = built.app->run();
  if (outcome.exit_code != 0) return json("exit code " + std::to_string(outcome.exit_code)).dump();
  return result;
}

// Two separate builds and runs of the host. The second reads a value that only the first wrote, so
// storage must persist between them.
TEST(PageBridge, LocalStorageSurvivesARestart) {
  EXPECT_EQ(run_once_and_evaluate("localStorage.setItem('kept', 'across runs'); "
                                  "return localStorage.getItem('kept');"),
            "\"across runs\"");
  EXPECT_EQ(run_once_and_evaluate("return localStorage.getItem('kept');"), "\"across runs\"");
}

}  // namespace
}  // namespace nimo::shell
