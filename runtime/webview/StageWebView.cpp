/*
 * Loads pages for web views, reports progress as events and lists the attached views as panels.
 * loadURL posts a task that dispatches LOCATION_CHANGING and calls begin, which starts the loader;
 * its listeners end in arrived or failed. Each accepted load raises generation_, as do stopping a
 * pending one and disposing, and later steps compare their captured number with it, so callbacks
 * of a superseded load do nothing. The views share one list with no lock, so they belong on one
 * thread.
 */
#include "runtime/webview/StageWebView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "runtime/display/Stage.h"
#include "runtime/net/URLLoader.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/text/HtmlText.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {

// Holds plain pointers that own nothing; the constructor adds a view and the destructor removes
// it. Being a local static, the list exists on first use, whatever the order of static
// initialisation.
std::vector<StageWebView*>& views() {
  static std::vector<StageWebView*> v;
  return v;
}

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, hence the cast. The length stays the same, so
  // offsets in the result fit the original too.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string htmlTitle(const std::string& html) {
  const std::string low = lower(html);
  std::size_t open = 0;
  for (;;) {
    open = low.find("<title", open);
    if (open == std::string::npos) return "";
    const char next = open + 6 < low.size() ? low[open + 6] : '\0';
    // 6 is the length of "<title". A page that ends right there yields '\0', which is not accepted
    // as a tag.
    if (next == '>' || std::isspace(static_cast<unsigned char>(next))) break;
    open += 6;  // <titlefoo> is another tag
  }
  const auto start = low.find('>', open);
  if (start == std::string::npos) return "";
  auto end = low.find("</title", start + 1);
  // An unclosed title runs to the end of the page.
  if (end == std::string::npos) end = low.size();
  // Cuts from the original to keep its letter case. Decoding comes before the loop, so blanks it
  // produces are collapsed too.
  const std::string raw = text::decodeEntities(html.substr(start + 1, end - start - 1));
  std::string out;
  bool blank = false;
  for (char c : raw) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      // A blank is only remembered, and written once more text follows, which drops those at both
      // ends: "  a \n b " gives "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<StageWebView::Panel> StageWebView::panels() {
  std::vector<Panel> out;
  for (auto* v : views())
    if (v->stage_ && !v->disposed_) {
      // The desktop's screen pixels are logical units of the visible display, whose top left
      // lies above and left of the stage's origin when it has margins.
      const Rectangle shown = v->stage_->displayRect();
      Rectangle at = v->viewPort_;
      // With a display starting at x = -40, a view port at x = 10 is drawn at stage x = -30.
      at.x += shown.x;
      at.y += shown.y;
      out.push_back(Panel{at, v->location_, v->title_, v->pending_});
    }
  return out;
}

StageWebView::StageWebView() { views().push_back(this); }

StageWebView::~StageWebView() {
  ++generation_;
  std::erase(views(), this);
}

void StageWebView::setViewPort(const Rectangle& r) {
  if (disposed_) return;
  viewPort_ = r;
  if (RunLoop::exists()) RunLoop::current().invalidate();
}

// The stage is not owned, and panels() dereferences it, so detach the view with null before the
// stage goes away.
void StageWebView::setStage(Stage* s) {
  if (disposed_) return;
  stage_ = s;
  if (RunLoop::exists()) RunLoop::current().invalidate();
}

bool StageWebView::loading() const { return pending_; }

void StageWebView::loadURL(const std::string& url) {
  if (disposed_) return;
  if (url.empty()) throw ArgumentError("StageWebView.loadURL: empty URL");
  // Without a shared owner the weak pointer below would be empty and the posted task would
  // silently do nothing.
  if (weak_from_this().expired())
    throw std::logic_error("StageWebView must be owned by a std::shared_ptr");
  if (loader_) loader_->close();
  const std::uint64_t gen = ++generation_;
  pending_ = true;
  std::weak_ptr<StageWebView> weak = weak_from_this();
  // The weak pointer keeps a queued task from prolonging the view's life; the lock holds the view
  // only while the task runs.
  RunLoop::current().post([weak, url, gen] {
    auto self = weak.lock();
    if (!self || self->generation_ != gen) return;
    auto e =
        std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING, url, true);
    if (!self->dispatchEvent(e) || self->generation_ != gen) {
      // A handler may have started another load, and pending_ then belongs to that one.
      if (self->generation_ == gen) self->pending_ = false;
      return;
    }
    self->begin(url, gen);
  });
}

void StageWebView::begin(const std::string& url, std::uint64_t gen) {
  if (!loader_) loader_ = std::make_unique<URLLoader>();
  // The loader is reused, so the listeners of the previous load must go before new ones are added.
  loader_->removeAllEventListeners();
  requested_ = url;
  responseUrl_.clear();
  std::weak_ptr<StageWebView> weak = weak_from_this();
  auto live = [weak, gen]() -> std::shared_ptr<StageWebView> {
    auto self = weak.lock();
    return self && self->generation_ == gen ? self : nullptr;
  };
  loader_->on<HTTPStatusEvent>(HTTPStatusEvent::HTTP_STATUS, [live](HTTPStatusEvent& e) {
    if (auto self = live()) self->responseUrl_ = e.responseURL;
  });
  loader_->addEventListener(Event::COMPLETE, [live](Event&) {
    if (auto self = live()) self->arrived(self->loader_->dataText());
  });
  for (const char* type : {IOErrorEvent::IO_ERROR, SecurityErrorEvent::SECURITY_ERROR})
    loader_->on<ErrorEvent>(type, [live](ErrorEvent& e) {
      if (auto self = live()) self->failed(e);
    });
  try {
    loader_->load(URLRequest(url));
  } catch (const Error& e) {
    // A load that throws at once is reported through the same ERROR event as one that fails later.
    failed(ErrorEvent(ErrorEvent::ERROR, e.what(), e.errorID()));
  }
}

void StageWebView::arrived(const std::string& page) {
  pending_ = false;
  // The address from the status event wins over the one requested.
  location_ = responseUrl_.empty() ? requested_ : responseUrl_;
  title_ = htmlTitle(page);
  // A handler may drop the last outside reference, and generation_ is still read after the
  // dispatch.
  auto keep = shared_from_this();
  const auto gen = generation_;
  dispatchEvent(std::make_shared<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGE,
                                                      location_, false));
  if (generation_ != gen) return;  // a handler moved the view on
  dispatchEvent(std::make_shared<Event>(Event::COMPLETE));
  if (RunLoop::exists()) RunLoop::current().invalidate();
}

void StageWebView::failed(const ErrorEvent& e) {
  // The location and title of the page shown before stay in place.
  pending_ = false;
  auto keep = shared_from_this();
  dispatchEvent(std::make_shared<ErrorEvent>(ErrorEvent::ERROR, e.text, e.errorID));
}

void StageWebView::stop() {
  if (!pending_) return;
  ++generation_;
  pending_ = false;
  if (loader_) loader_->close();
}

void StageWebView::dispose() {
  if (disposed_) return;
  stop();
  // stop() returns early when nothing is pending, as inside a LOCATION_CHANGE handler; this step
  // is what then holds back COMPLETE.
  ++generation_;
  disposed_ = true;
  stage_ = nullptr;
  loader_.reset();
  if (RunLoop::exists()) RunLoop::current().invalidate();
}

}  // namespace rt
