#pragma once

// The remote ad settings: fetches "ADS_CONFIG" once per run and answers the mediator's priority
// questions.

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "platform/remote_config/Task.h"

namespace mg {

// Keeps the remote ad settings: fetches "ADS_CONFIG" once per run from the
// remote configuration service, stores it in the settings store, and answers
// the mediator's readings from the stored copy (or the built-in default).
class FireBaseController : public Component {
  MG_COMPONENT_NOCOPY(FireBaseController)
 public:
  static inline Handle<FireBaseController> instance;

  void Awake() override;
  void Start() override { initFireBaseRM(); }

  void initFireBaseRM();
  void InitializeFirebase();
  void FetchComplete(const Task<void>& fetchTask);
  void SetParameterFromFireBase();
  std::string getDataAndSave2LocalString(const std::string& data, const std::string& key,
                                         const std::string& defalutValue);
  std::string getAdPriority(const std::string& key);
  static std::string getStringValue(const std::string& key, const std::string& defaultValue);
  // These throw std::invalid_argument or std::out_of_range when the member
  // does not read as an integer; the mediator catches that.
  int getBannerPriority();
  int getInterstitialPriority();
  int getLostFocusPriority();

  // The service behind the controller: the process-wide one unless a test
  // hands in another (null: back to the process-wide one).
  static RemoteConfigService& Service();
  static void UseService(RemoteConfigService* service);

  void Fields(FieldVisitor& v) override;
};

// A member's text as a signed 32-bit decimal integer: surrounding white space
// and one leading sign are accepted. Throws std::invalid_argument for any other
// text and std::out_of_range past the 32-bit range.
int ParseAdPriority(std::string_view text);

}  // namespace mg
