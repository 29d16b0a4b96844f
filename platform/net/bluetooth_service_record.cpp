/*
 * Builds an SDP record for an RFCOMM service and registers it with the local Bluetooth daemon
 * through BlueZ. Register opens a session and hands it to the object together with the record. The
 * destructor needs both to withdraw the record, so they are kept as a pair for the object's whole
 * life.
 */
#include "platform/net/bluetooth_service_record.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>

namespace {

// The service's protocol stack: L2CAP, then RFCOMM on the channel.
sdp_list_t* ProtocolList(uuid_t& l2cap, uuid_t& rfcomm, sdp_data_t* channel) {
  // List nodes store pointers, not copies, so the ids and the channel must outlive the list. For
  // channel 5 the result holds one stack of two layers: ((L2CAP), (RFCOMM, 5)).
  sdp_list_t* l2capList = sdp_list_append(nullptr, &l2cap);
  sdp_list_t* rfcommList = sdp_list_append(nullptr, &rfcomm);
  sdp_list_append(rfcommList, channel);
  sdp_list_t* stack = sdp_list_append(nullptr, l2capList);
  sdp_list_append(stack, rfcommList);
  return sdp_list_append(nullptr, stack);
}

// With no free function only the nodes are released; the ids are locals of BuildRecord and the
// channel is freed there. The layers go first because they are reached through the stack's nodes.
void FreeProtocolList(sdp_list_t* access) {
  sdp_list_t* stack = static_cast<sdp_list_t*>(access->data);
  for (sdp_list_t* layer = stack; layer != nullptr; layer = layer->next) {
    sdp_list_free(static_cast<sdp_list_t*>(layer->data), nullptr);
  }
  sdp_list_free(stack, nullptr);
  sdp_list_free(access, nullptr);
}

sdp_record_t* BuildRecord(const SBluetoothService& service, uint8_t channel) {
  uuid_t classId;
  uuid_t browseRoot;
  uuid_t l2cap;
  uuid_t rfcomm;
  sdp_uuid128_create(&classId, service.classId.data());
  sdp_uuid16_create(&browseRoot, PUBLIC_BROWSE_GROUP);
  sdp_uuid16_create(&l2cap, L2CAP_UUID);
  sdp_uuid16_create(&rfcomm, RFCOMM_UUID);

  sdp_record_t* record = sdp_record_alloc();
  sdp_set_service_id(record, classId);
  sdp_list_t* classes = sdp_list_append(nullptr, &classId);
  sdp_set_service_classes(record, classes);
  sdp_list_t* groups = sdp_list_append(nullptr, &browseRoot);
  sdp_set_browse_groups(record, groups);
  sdp_data_t* channelData = sdp_data_alloc(SDP_UINT8, &channel);
  sdp_list_t* access = ProtocolList(l2cap, rfcomm, channelData);
  sdp_set_access_protos(record, access);
  sdp_set_info_attr(record, service.name.c_str(), nullptr, nullptr);
  // The record holds copies of everything set on it.
  FreeProtocolList(access);
  sdp_data_free(channelData);
  sdp_list_free(groups, nullptr);
  sdp_list_free(classes, nullptr);
  return record;
}

}  // namespace

std::unique_ptr<CBluetoothServiceRecord> CBluetoothServiceRecord::Register(const SBluetoothService& service,
                                                                           uint8_t channel) {
  bdaddr_t any{};
  bdaddr_t local{{0, 0, 0, 0xff, 0xff, 0xff}};
  sdp_session_t* session = sdp_connect(&any, &local, SDP_RETRY_IF_BUSY);
  if (session == nullptr) {
    return nullptr;
  }
  sdp_record_t* record = BuildRecord(service, channel);
  // With flags 0 the daemon drops the record when this session closes, so the session has to stay
  // open.
  if (sdp_record_register(session, record, 0) != 0) {
    sdp_record_free(record);
    sdp_close(session);
    return nullptr;
  }
  return std::unique_ptr<CBluetoothServiceRecord>(new CBluetoothServiceRecord(session, record));
}

CBluetoothServiceRecord::~CBluetoothServiceRecord() {
  auto* session = static_cast<sdp_session_t*>(m_session);
  // Unregistering frees the record.
  sdp_record_unregister(session, static_cast<sdp_record_t*>(m_record));
  sdp_close(session);
}
