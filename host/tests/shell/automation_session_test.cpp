// How a WebDriver session gets the program's one window, with real WebKit objects: the context
// and session signals are emitted as WebKitWebDriver's requests emit them.
#include "shell/gtk/automation_session.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace nimo::shell::gtk {
namespace {

config::PackageMetadata package() {
  config::PackageMetadata metadata;
  metadata.display_name = "VPN Nimo";
  metadata.version.major = 0;
  metadata.version.minor = 1;
  metadata.version.patch = 10;
  return metadata;
}

WebKitWebView* new_view(WebKitWebContext* context, bool controlled_by_automation) {
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                              "is-controlled-by-automation", controlled_by_automation, nullptr));
  return WEBKIT_WEB_VIEW(g_object_ref_sink(view));
}

class AutomationSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }

  void SetUp() override { context_ = webkit_web_context_new(); }
  void TearDown() override {
    for (WebKitAutomationSession* session : sessions_) g_object_unref(session);
    if (view_ != nullptr) g_object_unref(view_);
    g_object_unref(context_);
  }

  // The window is made only when a session first asks for it, as when the driver's request
  // arrives before the event loop has opened it.
  void allow(bool controlled_by_automation = true, bool window_fails = false) {
    allow_automation(
        context_, package(),
        {.main_view = [this, controlled_by_automation, window_fails]() -> WebKitWebView* {
           ++opened_;
           if (window_fails) return nullptr;
           if (view_ == nullptr) view_ = new_view(context_, controlled_by_automation);
           return view_;
         },
         .close = [this] { ++closed_; }});
  }

  WebKitAutomationSession* start_session() {
    auto* session = WEBKIT_AUTOMATION_SESSION(g_object_new(
        WEBKIT_TYPE_AUTOMATION_SESSION, "id", std::to_string(sessions_.size()).c_str(), nullptr));
    sessions_.push_back(session);
    g_signal_emit_by_name(context_, "automation-started", session);
    return session;
  }

  static WebKitWebView* ask_for_browsing_context(WebKitAutomationSession* session) {
    WebKitWebView* view = nullptr;
    g_signal_emit_by_name(session, "create-web-view", &view);
    return view;
  }

  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::vector<WebKitAutomationSession*> sessions_;
  int opened_ = 0;
  int closed_ = 0;
};

TEST_F(AutomationSessionTest, SessionGetsTheOneWindowOpenedOnItsRequestAndNoSecondOne) {
  allow();
  ASSERT_TRUE(webkit_web_context_is_automation_allowed(context_));
  WebKitAutomationSession* session = start_session();
  EXPECT_EQ(opened_, 0) << "nothing is opened before the session asks";

  WebKitWebView* view = ask_for_browsing_context(session);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, view_);
  EXPECT_EQ(opened_, 1);

  // A request for a new window or tab: the program has none to give.
  EXPECT_EQ(ask_for_browsing_context(session), nullptr);
  EXPECT_EQ(opened_, 1);

  // The driver matches its capabilities against the session's browser name and version.
  WebKitApplicationInfo* info = webkit_automation_session_get_application_info(session);
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(webkit_application_info_get_name(info), "VPN Nimo");
  guint64 major = 0, minor = 0, micro = 0;
  webkit_application_info_get_version(info, &major, &minor, &micro);
  EXPECT_EQ(major, 0u);
  EXPECT_EQ(minor, 1u);
  EXPECT_EQ(micro, 10u);
}

struct WithoutADrivableWindow {
  const char* name;
  bool controlled_by_automation;
  bool window_fails;
};

class NoBrowsingContext : public AutomationSessionTest,
                          public ::testing::WithParamInterface<WithoutADrivableWindow> {};

TEST_P(NoBrowsingContext, WithoutAWindowTheSessionMayDrive) {
  allow(GetParam().controlled_by_automation, GetParam().window_fails);
  EXPECT_EQ(ask_for_browsing_context(start_session()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBrowsingContext,
                         ::testing::Values(WithoutADrivableWindow{"WindowNotMade", true, true},
                                           WithoutADrivableWindow{"ViewNotCreatedForAutomation",
                                                                  false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AutomationSessionTest, ClosingTheSessionsBrowsingContextClosesTheWindowOnce) {
  allow();
  WebKitWebView* view = ask_for_browsing_context(start_session());
  ASSERT_NE(view, nullptr);
  // A later session is given the same window again; its close is still answered once.
  ASSERT_EQ(ask_for_browsing_context(start_session()), view);
  EXPECT_EQ(closed_, 0);
  g_signal_emit_by_name(view, "close");
  EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace nimo::shell::gtk
