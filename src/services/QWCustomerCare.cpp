/*
 * Starts the support SDK by activating a child object and opens its request form on demand.
 * InitZendesk has to run first, because Build leaves that child inactive.
 */
#include "services/QWCustomerCare.h"

#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/support/Support.h"

using namespace engine;

void ZendeskMain::OnEnable() {
  auto support = sdk::Services::Get().support;
  if (!support) {
    Log::Warning("Customer care: no support service");
    return;
  }
  if (!support->IsActive()) support->Activate();
}

void QWCustomerCare::InitZendesk() {
  GameObject* main = zendesk ? zendesk->gameObject() : nullptr;
  if (main && !main->activeSelf()) main->SetActive(true);
}

void QWCustomerCare::OpenFeedBack() {
  auto support = sdk::Services::Get().support;
  // The main object is required too, since its tags go into the request.
  if (!support || !support->IsInitialized() || !zendesk) {
    Log::Error("Something Errot");
    return;
  }
  support->ClearData();
  support->OpenCreateRequest(zendesk->commonTags);
}

GameObject* QWCustomerCare::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("QWCustomerCare", parent);
  GameObject* main = GameObject::Create("zendesk", root);
  // Deactivated before ZendeskMain is added, so that building doesn't already run OnEnable and
  // start the SDK.
  main->SetActive(false);
  auto* sdkMain = main->AddComponent<ZendeskMain>();
  auto* care = root->AddComponent<QWCustomerCare>();
  care->zendesk = sdkMain;
  return root;
}
