#pragma once
// The web-view stand-in. It fetches the page through the HTTP layer, reads its
// <title>, and reports as a platform web view does: LOCATION_CHANGING (cancellable)
// before a load, LOCATION_CHANGE and COMPLETE when the page arrived, ERROR when it
// did not. It runs no scripts and shows no page: the renderer draws a placeholder
// panel above everything at each attached view's viewport (see panels()).
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geom.h"
#include "runtime/events/Event.h"
#include "runtime/net/NetEvents.h"

namespace rt {

class Stage;
class URLLoader;

class LocationChangeEvent : public Event {
 public:
  static constexpr const char* LOCATION_CHANGE = "locationChange";
  static constexpr const char* LOCATION_CHANGING = "locationChanging";
  LocationChangeEvent(std::string type, std::string location, bool cancelable)
      : Event(std::move(type), false, cancelable), location(std::move(location)) {}
  std::string location;
};

// Make it with std::make_shared: its events find it through a weak pointer.
class StageWebView : public EventDispatcher, public std::enable_shared_from_this<StageWebView> {
 public:
  // What the renderer draws for one attached view.
  struct Panel {
    Rectangle viewPort;  // stage coordinates
    std::string location;
    std::string title;
    bool loading = false;
  };

  static bool isSupported() { return true; }
  // The views attached to a stage and not disposed, in creation order (drawn in that
  // order, above the display tree).
  static std::vector<Panel> panels();

  StageWebView();
  ~StageWebView() override;

  // Where the view stands, in screen pixels: the desktop's are logical units of the stage's
  // visible display (Stage::displayRect), from its top left. A rectangle above it hides it.
  Rectangle viewPort() const { return viewPort_; }
  void setViewPort(const Rectangle& r);
  // Attached to a stage the view is drawn; null detaches it.
  Stage* stage() const { return stage_; }
  void setStage(Stage* s);

  // Starts loading url (a load under way is cancelled). LOCATION_CHANGING comes first,
  // in the next tick; cancelling it leaves the view where it is and loads nothing.
  // Throws rt::ArgumentError for an empty url.
  void loadURL(const std::string& url);
  // A move the page itself starts (a link tapped inside it): the same events as loadURL.
  void navigate(const std::string& url) { loadURL(url); }
  // Cancels the load under way; none of its events is sent.
  void stop();
  bool loading() const;

  // The address shown (set when a page arrives); the title of the page shown.
  const std::string& location() const { return location_; }
  const std::string& title() const { return title_; }

  // Detaches, cancels loading and ignores every later call.
  void dispose();
  bool isDisposed() const { return disposed_; }

 private:
  void begin(const std::string& url, std::uint64_t generation);
  void arrived(const std::string& url);
  void failed(const ErrorEvent& e);

  Rectangle viewPort_;
  Stage* stage_ = nullptr;
  std::string location_;
  std::string title_;
  std::unique_ptr<URLLoader> loader_;
  std::string requested_;
  std::string responseUrl_;
  std::uint64_t generation_ = 0;  // bumps on every load, stop and dispose
  bool pending_ = false;          // between loadURL and the page's outcome
  bool disposed_ = false;
};

// The text of the first <title> element of an HTML page: entities decoded, blanks
// collapsed and trimmed; "" when there is none.
std::string htmlTitle(const std::string& html);

}  // namespace rt
