// The desktop host on GTK 3 and WebKitGTK 4.1.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "commands/secure_erase.h"
#include "scripts/page_scripts.h"
#include "shell/bridge_messages.h"
#include "shell/bridge_router.h"
#include "shell/bridge_sender.h"
#include "shell/builtin_services.h"
#include "shell/gtk/automation_session.h"
#include "shell/gtk/navigation_policy.h"
#include "shell/gtk/private_origin.h"
#include "shell/gtk/web_memory_settings.h"
#include "shell/gtk/web_process_sandbox.h"
#include "shell/host_application.h"

namespace nimo::shell {
namespace {

// Lets unique_ptr own one GObject reference: reset takes a freshly created reference, and
// destruction drops it.
template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// Page scripts go into the top frame of the private origin's pages only.
void add_page_script(WebKitUserContentManager* content, const std::string& source) {
  // Kept in a local so its c_str stays valid for the call. The allow list must end with nullptr.
  const std::string every_private_page = private_url("*");
  const gchar* const private_pages[] = {every_private_page.c_str(), nullptr};
  WebKitUserScript* user_script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, private_pages, nullptr);
  webkit_user_content_manager_add_script(content, user_script);
  // The content manager keeps its own reference, so this one is dropped.
  webkit_user_script_unref(user_script);
}

// Joins base and identifier, then copies the path out so the GLib string can be freed.
std::string user_folder(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

// Serves as both the host and the window the builtin services speak for. services_ and router_ are
// built from builder_ and context_, which are declared before them, so they bind to the moved-in
// members.
class GtkHostApplication final : public HostApplication, public WindowControl {
 public:
  GtkHostApplication(HostBuilder builder, AppContext context)
      : builder_(std::move(builder)),
        context_(std::move(context)),
        services_(context_, this),
        router_(*context_.access_control, services_, builder_.command_handler) {}

  // The destroy handler nulls window_, so a window already closed is not destroyed twice.
  ~GtkHostApplication() override {
    if (window_ != nullptr) gtk_widget_destroy(window_);
  }

  // Everything that does not need the window: web context, origin, profile, page scripts.
  std::string prepare(gtk::SandboxTrial& sandbox_trial) {
    // Returns an empty string on success, otherwise the reason. build discards the host on any
    // non-empty result.
    const std::string& identifier = context_.config.identifier;
    // The web view's profile lives in a folder named after the identifier, so web storage
    // survives restarts.
    data_manager_.reset(webkit_website_data_manager_new(
        "base-data-directory", user_folder(g_get_user_data_dir(), identifier).c_str(),
        "base-cache-directory", user_folder(g_get_user_cache_dir(), identifier).c_str(), nullptr));
    web_context_.reset(gtk::new_lean_web_context(data_manager_.get()));
    if (!web_context_) return "the web view's context could not be created";
    gtk::enable_web_process_sandbox(web_context_.get(), sandbox_trial);
    gtk::register_private_origin(web_context_.get(), *context_.assets);

    // Both lambdas capture this, which the context's automation data relies on staying alive.
    // main_view yields nullptr when opening the window failed, since fail_window nulls window_.
    if (builder_.automation) {
      gtk::AutomatedWindow window{.main_view = [this]() -> WebKitWebView* {
                                    open_window();
                                    return window_ != nullptr ? web_view_ : nullptr;
                                  },
                                  .close = [this] { close_main_window(); }};
      gtk::allow_automation(web_context_.get(), context_.package, std::move(window));
    }

    content_.reset(webkit_user_content_manager_new());
    const std::string handler(scripts::kMessageHandlerName);
    try {
      // Generating the key may throw; the channel script is added before any page API or extra
      // script, and only then does the router demand the key.
      SenderKey key = SenderKey::generate();
      add_page_script(content_.get(), key.channel_script(handler));
      router_.require_sender_key(std::move(key));
    } catch (const std::exception& error) {
      return error.what();
    }
    if (context_.config.page_api_enabled) {
      for (const std::string_view script : context_.page_api_scripts) {
        add_page_script(content_.get(), std::string(script));
      }
    }
    for (const std::string& source : builder_.extra_page_scripts) {
      add_page_script(content_.get(), source);
    }
    // Registered in the default world; the registration result is the only failure signal here.
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(
            content_.get(), handler.c_str(), nullptr)) {
      return "the bridge's message handler could not be registered";
    }
    // The detailed signal limits on_message to this handler's messages.
    const std::string signal = "script-message-with-reply-received::" + handler;
    g_signal_connect(content_.get(), signal.c_str(), G_CALLBACK(&GtkHostApplication::on_message),
                     this);
    return {};
  }

  RunOutcome run() override {
    // Opening is deferred until gtk_main runs. If automation already opened the window,
    // window_opened_ makes this call return at once.
    g_idle_add(
        [](gpointer self) -> gboolean {
          static_cast<GtkHostApplication*>(self)->open_window();
          return G_SOURCE_REMOVE;
        },
        this);
    gtk_main();
    // A window that failed to open or set up ends the run with exit code 101 and its reason.
    if (window_error_) return {101, window_error_};
    return {0, std::nullopt};
  }

  void evaluate_in_page(const std::string& body,
                        std::function<void(bool, std::string)> done) override {
    // The completion callback receives only a gpointer, so done moves to the heap. The lambda
    // takes it back into a unique_ptr and frees it on each path.
    auto* callback = new std::function<void(bool, std::string)>(std::move(done));
    // The body runs inside an awaited async function and its result is JSON text. For example,
    // body "return 1+1;" gives "2". web_view_ must exist, so the window has to be open.
    const std::string wrapped = "return JSON.stringify(await (async () => {" + body + "})());";
    webkit_web_view_call_async_javascript_function(
        web_view_, wrapped.c_str(), static_cast<gssize>(wrapped.size()), nullptr, nullptr, nullptr,
        nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::function<void(bool, std::string)>> finish(
              static_cast<std::function<void(bool, std::string)>*>(data));
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
              WEBKIT_WEB_VIEW(source), result, &error);
          if (value == nullptr) {
            (*finish)(false, error != nullptr ? error->message : "evaluation failed");
            if (error != nullptr) g_error_free(error);
            return;
          }
          gchar* text = jsc_value_to_string(value);
          (*finish)(true, text != nullptr ? text : "");
          g_free(text);
          g_object_unref(value);
        },
        callback);
  }

  void show_foreign_page(const std::string& html, const std::string& base_uri) override {
    // Replaces the single extra address the navigation policy lets through, so this HTML load is
    // not ignored.
    navigation_.also_allow(base_uri);
    webkit_web_view_load_html(web_view_, html.c_str(), base_uri.c_str());
  }

  void close_main_window() override {
    if (window_ != nullptr) gtk_window_close(GTK_WINDOW(window_));
  }

  std::string main_window_title() const override { return title(); }

  // Empty both when the window is gone and when it has no title.
  std::string title() const override {
    const char* text = window_ != nullptr ? gtk_window_get_title(GTK_WINDOW(window_)) : nullptr;
    return text != nullptr ? text : "";
  }
  void set_title(const std::string& text) override {
    if (window_ != nullptr) gtk_window_set_title(GTK_WINDOW(window_), text.c_str());
  }

 private:
  // Once: on the loop's first idle moment, or earlier when an automation session asks for it.
  void open_window() {
    // The guard is window_opened_, not window_, so a window that failed or was closed is never
    // opened again.
    if (window_opened_) return;
    window_opened_ = true;
    // Only the first window's settings are used; build refused a context without any.
    const config::WindowSettings& settings = context_.config.windows.front();
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (window_ == nullptr) return fail_window("the window could not be created");
    gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), settings.width, settings.height);
    // Zero-filled, with only the minimum size applied through GDK_HINT_MIN_SIZE.
    GdkGeometry limits{};
    limits.min_width = settings.min_width;
    limits.min_height = settings.min_height;
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
    set_icon();
    // Clears window_ before quitting the loop, so later title, close and destructor calls see no
    // window.
    g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                       static_cast<GtkHostApplication*>(self)->window_ = nullptr;
                       gtk_main_quit();
                     }),
                     this);

    // Shares the context and content manager set up in prepare. The automation flag can only be
    // given here, at creation.
    web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                             web_context_.get(), "user-content-manager",
                                             content_.get(), "is-controlled-by-automation",
                                             builder_.automation ? TRUE : FALSE, nullptr));
    // The window already exists here; fail_window destroys it.
    if (web_view_ == nullptr) return fail_window("the web view could not be created");
    // One plain page gains nothing from GPU compositing, while the compositor's layers and
    // buffers nearly double the web process's memory (and fall back to software without a GPU).
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(web_view_),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk::apply_lean_settings(webkit_web_view_get_settings(web_view_));
    navigation_.attach(web_view_);
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(&GtkHostApplication::on_load_changed),
                     this);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    // The start page is always loaded through the private origin.
    webkit_web_view_load_uri(web_view_, private_url(settings.start_page).c_str());
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));

    context_.assets->prepare();
    if (builder_.setup_hook) {
      // A failing setup hook tears the window down and quits the loop, so run returns 101 with the
      // hook's error.
      if (auto error = builder_.setup_hook()) return fail_window(*error);
    }
  }

  void set_icon() {
    const config::WindowIcon& icon = context_.window_icon;
    // Requires exactly width*height*4 RGBA bytes, for example 4096 for 32x32; any other size
    // leaves the default icon.
    if (icon.rgba.size() != static_cast<std::size_t>(icon.width * icon.height * 4)) return;
    // Wraps the icon bytes without copying them and with no free function.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                 icon.height, icon.width * 4, nullptr, nullptr);
    gtk_window_set_icon(GTK_WINDOW(window_), pixbuf);
    g_object_unref(pixbuf);
  }

  // Records why, then quits the main loop. The handlers are detached first, so the destroy handler
  // does not also run on this window.
  void fail_window(const std::string& why) {
    window_error_ = why;
    if (window_ != nullptr) {
      GtkWidget* window = window_;
      window_ = nullptr;
      g_signal_handlers_disconnect_by_data(window, this);
      gtk_widget_destroy(window);
    }
    gtk_main_quit();
  }

  static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer data) {
    auto* self = static_cast<GtkHostApplication*>(data);
    // A message that is not a string is handled as an empty one.
    gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    std::string message = text != nullptr ? text : "";
    // Wipes GLib's copy once the text is in message; message.size() is its length.
    if (text != nullptr) commands::secure_erase(text, message.size());
    g_free(text);
    // Besides the sender key, the page the web view shows now must be of the private origin.
    const char* uri =
        self->web_view_ != nullptr ? webkit_web_view_get_uri(self->web_view_) : nullptr;
    // The router may answer later, so the reply and the JS context are held. The completion lambda
    // releases both after returning the value.
    webkit_script_message_reply_ref(reply);
    JSCContext* js = jsc_value_get_context(value);
    g_object_ref(js);
    self->router_.submit(std::move(message), uri != nullptr ? uri : "",
                         self->context_.config.windows.front().label,
                         [reply, js](std::string reply_text) {
                           JSCValue* answer = jsc_value_new_string(js, reply_text.c_str());
                           webkit_script_message_reply_return_value(reply, answer);
                           g_object_unref(answer);
                           // The reply text is wiped after being handed to the page.
                           commands::secure_erase(reply_text);
                           g_object_unref(js);
                           webkit_script_message_reply_unref(reply);
                         });
    // TRUE tells WebKit a reply will be given through reply.
    return TRUE;
  }

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkHostApplication*>(data);
    // Memory is handed back after every finished load, whether or not a page-loaded hook exists.
    if (event == WEBKIT_LOAD_FINISHED) gtk::hand_back_freed_memory();
    if (event == WEBKIT_LOAD_FINISHED && self->builder_.on_page_loaded) {
      self->builder_.on_page_loaded(*self);
    }
  }

  HostBuilder builder_;
  AppContext context_;
  BuiltinServices services_;
  BridgeRouter router_;
  gtk::NavigationPolicy navigation_;
  GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  GObjectPtr<WebKitWebContext> web_context_;
  GObjectPtr<WebKitUserContentManager> content_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* web_view_ = nullptr;  // owned by the window
  bool window_opened_ = false;
  std::optional<std::string> window_error_;
};

}  // namespace

HostApplication::BuildResult HostApplication::build(HostBuilder builder, AppContext context) {
  // Each of these is dereferenced later without a check, so a context missing any of them is
  // refused here.
  if (context.config.windows.empty() || !context.assets || !context.access_control) {
    return {nullptr, "the application context has no window, assets or access control"};
  }
  // Before GTK starts any thread, since the environment is changed.
  gtk::switch_off_script_compilers();
  gtk::SandboxTrial sandbox_trial;
  // The program takes no options, so GTK is given none to read.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    // For example, with DISPLAY=":1" the message ends in "cannot open display :1"; an unset or
    // empty DISPLAY adds nothing.
    return {nullptr, std::string("failed to initialize the window system: cannot open display") +
                         (display != nullptr && *display != '\0' ? std::string(" ") + display
                                                                 : std::string())};
  }
  auto app = std::make_unique<GtkHostApplication>(std::move(builder), std::move(context));
  // On failure the host is destroyed here, with its window never opened.
  if (std::string error = app->prepare(sandbox_trial); !error.empty()) return {nullptr, error};
  return {std::move(app), {}};
}

}  // namespace nimo::shell
