#include "platform/replay/service_steering.h"

#include <utility>

namespace platform::replay {

namespace {

using Ad = HeadlessAdService::Answer;
using Video = HeadlessVideoAdService::Answer;
using Args = DriverWords::Args;

// The reason a failed advertisement gives, as the ad network words it.
constexpr const char* kNoFill = "No fill";

// Reads as "fail with `why` unless `done`": true gives success and the text goes unused.
StepResult unless(bool done, const std::string& why) { return done ? StepResult::success() : StepResult::failure(why); }

// What a setting does to the service; a setting always succeeds.
template <class Service>
std::function<StepResult(Service&)> set(void (*change)(Service&)) {
  // `change` is a bare function pointer, so only lambdas without captures fit. Callers spell out
  // the service type, as in `set<HeadlessBrowser>(...)`, because a lambda cannot be deduced as a
  // function pointer.
  return [change](Service& s) {
    change(s);
    return StepResult::success();
  };
}

// One answer of a command whose single argument picks what the service does.
template <class Service>
struct Answer {
  // Serves twice: as a choice the parser accepts and as the key matched when the command runs.
  std::string word;
  // Receives the service already picked, and its result becomes the result of the whole command.
  std::function<StepResult(Service&)> act;
};

// A command of one argument chosen from `answers`: the choices the parser accepts are the
// answers' own words, so a choice cannot be accepted without something to do.
template <class Service>
DriverWords::CommandRow choice(const std::string& name, const std::string& what, const std::string& meaning,
                               Service& (*pick)(HeadlessServices&), std::vector<Answer<Service>> answers) {
  // One loop fills both the accepted choices and the list in the summary, so the help text cannot
  // drift from what is accepted.
  Arg arg{ArgKind::Choice, what};
  std::string list;
  for (const auto& a : answers) {
    arg.choices.push_back(a.word);
    list += (list.empty() ? "" : "|") + a.word;
  }
  // For `network` this gives "network on|off|none: every interface active, ..."; for `banner`,
  // whose meaning is empty, it stops after "banner fill|fail|wait|drop" with no colon.
  std::string summary = name + " " + list + (meaning.empty() ? "" : ": " + meaning);
  // The answers are moved into the function, so this must come after the loop above has read their
  // words. `pick` is called at each run, which finds the service of the runner at hand instead of
  // tying the row to one.
  auto run = [answers = std::move(answers), pick](Runner& r, const Args& a) {
    for (const auto& answer : answers)
      if (answer.word == a[0]) return answer.act(pick(r.host().services()));
    return StepResult::failure("'" + a[0] + "' is not an answer");  // the parser let in only the answers
  };
  return {{name, {arg}, 1, false, summary}, run};
}

// A command of no arguments on one service.
template <class Service>
DriverWords::CommandRow plain(const std::string& name, const std::string& summary, Service& (*pick)(HeadlessServices&),
                              void (*change)(Service&)) {
  // `change` returns nothing, so a command built here has no way to fail. One that can find
  // nothing to act on needs a function that returns a StepResult, as the answers of `choice` do.
  return {{name, {}, 1, false, summary}, [pick, change](Runner& r, const Args&) {
            change(pick(r.host().services()));
            return StepResult::success();
          }};
}

// These accessors are plain functions so that their addresses can be passed as `pick`. They return
// references: a copy would take the change and leave the host's service as it was.
HeadlessLifecycle& lifecycle(HeadlessServices& s) { return s.lifecycle; }
HeadlessNetworkList& network(HeadlessServices& s) { return s.network; }
HeadlessAdService& ads(HeadlessServices& s) { return s.ads; }
HeadlessVideoAdService& videos(HeadlessServices& s) { return s.videoAds; }
HeadlessRatingService& rating(HeadlessServices& s) { return s.rating; }
HeadlessBrowser& browser(HeadlessServices& s) { return s.browser; }
// Hands back the whole set, for `supported` and `unsupported`, where the argument itself names the
// service and each answer selects the member.
HeadlessServices& device(HeadlessServices& s) { return s; }

// `supported` and `unsupported`: which service the device has.
std::vector<Answer<HeadlessServices>> services(bool on) {
  // Generic over the member pointer because the three services have different types. `set` would
  // not do here, since these functions must capture `on` and `member`; both are captured by value
  // because the functions outlive this call.
  auto to = [on](auto member) {
    return [on, member](HeadlessServices& s) {
      (s.*member).setSupported(on);
      return StepResult::success();
    };
  };
  // With `on` false, the answer "video" runs `s.videoAds.setSupported(false)`. A further service
  // needs its line here only, as both commands build their choices from this list.
  return {{"ads", to(&HeadlessServices::ads)},
          {"video", to(&HeadlessServices::videoAds)},
          {"rating", to(&HeadlessServices::rating)}};
}

}  // namespace

// Each call builds a fresh list. Every function in it works through the Runner it is given, so the
// same rows can serve different runners.
std::vector<DriverWords::CommandRow> serviceWords() {
  const Arg word{ArgKind::Word, "a key name"};
  return {
      plain<HeadlessLifecycle>("background", "background: the app goes to the background", lifecycle,
                               [](HeadlessLifecycle& l) { l.goToBackground(); }),
      plain<HeadlessLifecycle>("foreground", "foreground: the app comes back (app, then stage, activated)", lifecycle,
                               [](HeadlessLifecycle& l) { l.comeBack(); }),
      plain<HeadlessLifecycle>("launch", "launch: the device sends a launch event", lifecycle,
                               [](HeadlessLifecycle& l) { l.fireLaunch(); }),
      {{"key", {word}, 1, false, "key NAME: a key is pressed (Back, Menu, ...)"},
       [](Runner& r, const Args& a) {
         // `key` and `architecture` are written out by hand because they hand the script's own
         // word to the service, which neither `plain` nor `choice` does. The Word kind passes
         // checkArg unexamined, so a misspelt key name arrives here as it was typed.
         r.host().services().lifecycle.fireKey(a[0]);
         return StepResult::success();
       }},
      choice<HeadlessNetworkList>(
          "network", "a network state", "every interface active, every one inactive, no list at all", network,
          {{"on", set<HeadlessNetworkList>([](HeadlessNetworkList& n) { n.setAllActive(true); })},
           {"off", set<HeadlessNetworkList>([](HeadlessNetworkList& n) { n.setAllActive(false); })},
           {"none", set<HeadlessNetworkList>([](HeadlessNetworkList& n) { n.withdrawList(); })}}),
      {{"architecture",
        {{ArgKind::Word, "a name"}},
        1,
        false,
        "architecture NAME: the processor the device reports (ARM by default)"},
       [](Runner& r, const Args& a) {
         // Like the key name, this word is not compared with any list before it is passed on.
         r.host().services().lifecycle.setProcessorArchitecture(a[0]);
         return StepResult::success();
       }},
      choice<HeadlessAdService>(
          "interstitial", "an interstitial answer", "", ads,
          {{"fill", set<HeadlessAdService>([](HeadlessAdService& s) { s.setInterstitialAnswer(Ad::Fill); })},
           {"fail", set<HeadlessAdService>([](HeadlessAdService& s) { s.setInterstitialAnswer(Ad::Fail, kNoFill); })},
           {"wait", set<HeadlessAdService>([](HeadlessAdService& s) { s.setInterstitialAnswer(Ad::Wait); })},
           {"load-now",
            [](HeadlessAdService& s) {
              // An act on the present load, unlike `fill`, `fail` and `wait`, which set the
              // answer. When completeLoad returns false the step fails, and with it the script.
              return unless(s.completeLoad(), "interstitial load-now: no interstitial load is waiting");
            }},
           {"fail-now",
            [](HeadlessAdService& s) {
              // Gives the same reason as the `fail` setting, so both ways of failing hand the
              // service the same text.
              return unless(s.failLoad(kNoFill), "interstitial fail-now: no interstitial load is waiting");
            }},
           {"stay", set<HeadlessAdService>([](HeadlessAdService& s) { s.setAutoDismiss(false); })},
           {"dismiss",
            [](HeadlessAdService& s) {
              // `stay` switches auto-dismiss off and no word in this table switches it on again.
              return unless(s.dismiss(), "interstitial dismiss: no interstitial is on screen");
            }}}),
      choice<HeadlessAdService>(
          "banner", "a banner answer", "", ads,
          {{"fill", set<HeadlessAdService>([](HeadlessAdService& s) { s.setBannerAnswer(Ad::Fill); })},
           {"fail", set<HeadlessAdService>([](HeadlessAdService& s) { s.setBannerAnswer(Ad::Fail, kNoFill); })},
           {"wait", set<HeadlessAdService>([](HeadlessAdService& s) { s.setBannerAnswer(Ad::Wait); })},
           {"drop", set<HeadlessAdService>([](HeadlessAdService& s) { s.failBanner(kNoFill); })}}),
      choice<HeadlessVideoAdService>(
          "video", "a video answer", "", videos,
          {{"fill", set<HeadlessVideoAdService>([](HeadlessVideoAdService& v) { v.setAnswer(Video::Fill); })},
           {"no-fill", set<HeadlessVideoAdService>([](HeadlessVideoAdService& v) { v.setAnswer(Video::NotFill); })},
           {"wait", set<HeadlessVideoAdService>([](HeadlessVideoAdService& v) { v.setAnswer(Video::Wait); })},
           {"fill-now",
            [](HeadlessVideoAdService& v) {
              // `fill-now` and `no-fill-now` settle a request that is already waiting; the answer
              // chosen with `fill`, `no-fill` or `wait` is not touched here.
              return unless(v.fillRequest(), "video fill-now: no video request is waiting");
            }},
           {"no-fill-now",
            [](HeadlessVideoAdService& v) {
              return unless(v.refuseRequest(), "video no-fill-now: no video request is waiting");
            }},
           {"expire",
            [](HeadlessVideoAdService& v) { return unless(v.expireVideo(), "video expire: no video is loaded"); }},
           {"stay", set<HeadlessVideoAdService>([](HeadlessVideoAdService& v) { v.setAutoClose(false); })},
           {"close",
            [](HeadlessVideoAdService& v) { return unless(v.closeVideo(), "video close: no video is on screen"); }}}),
      choice<HeadlessRatingService>(
          "rating", "a rating prompt action", "", rating,
          {{"rate",
            [](HeadlessRatingService& r) { return unless(r.chooseRate(), "rating rate: no rating prompt is up"); }},
           {"later",
            [](HeadlessRatingService& r) { return unless(r.chooseLater(), "rating later: no rating prompt is up"); }},
           {"never",
            [](HeadlessRatingService& r) { return unless(r.chooseNever(), "rating never: no rating prompt is up"); }},
           {"show",
            [](HeadlessRatingService& r) {
              // showPrompt gives one bool for two causes, which is why the message names both.
              return unless(r.showPrompt(), "rating show: no prompt was created, or it is up already");
            }},
           {"offline", set<HeadlessRatingService>([](HeadlessRatingService& r) { r.setOnline(false); })},
           {"online", set<HeadlessRatingService>([](HeadlessRatingService& r) { r.setOnline(true); })}}),
      choice<HeadlessBrowser>("browser", "a browser answer",
                              "the device opens no page from now on (no opener, a blocked pop-up) / it opens them",
                              browser,
                              {{"block", set<HeadlessBrowser>([](HeadlessBrowser& b) { b.setBlocked(true); })},
                               {"open", set<HeadlessBrowser>([](HeadlessBrowser& b) { b.setBlocked(false); })}}),
      choice<HeadlessServices>("unsupported", "a service", "the device has no such service", device, services(false)),
      choice<HeadlessServices>("supported", "a service", "", device, services(true)),
  };
}

}  // namespace platform::replay
