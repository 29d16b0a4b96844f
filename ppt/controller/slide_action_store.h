// Small caches the presentation control shares across threads: video
// rectangles found per shown slide, the pictures the phone placed and the
// slide that receives them, and the first-slide record.
//
// One process-wide instance (GetSlideActionStore), never destroyed. Every
// member takes the store's lock, so the event sink, the command workers, the
// main frame and the phone side may call it from their own threads; copies
// handed out are independent of the store.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct PhonePictureRect {
  float centreX = 0;
  float centreY = 0;
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  uint32_t state = 0;
  float initialLeft = 0;
  float initialTop = 0;
  float initialWidth = 0;
  float initialHeight = 0;
  std::wstring key;
  int shapeId = 0;
};

// A shape with an action on a slide, in points; kind 1 marks a video.
struct SlideActionRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  int kind = 0;
};

class CSlideActionStore {
 public:
  void Reset();
  void AddPictureRect(int shapeId, const std::wstring& key, float left, float top, float width, float height);
  bool FindPictureRect(const std::wstring& key, PhonePictureRect* rect);

  bool HasStoredVideoPositions(int slide);
  std::vector<float> GetStoredVideoPositions(std::vector<float>& out, int slide);
  void StoreVideoPositions(int slide, const std::vector<float>& positions);
  void ClearStoredVideoPositions();

  int PhoneSlideIndex();
  void SetPhoneSlideIndex(int index);
  int PhoneSlideId();
  void SetPhoneSlideId(int id);
  // The rectangles of shapes with actions recorded for a slide, as the slide had them at first.
  bool IsSlideActionStored(int slide);
  std::vector<SlideActionRect> GetSlideActions(int slide);
  void StoreSlideActions(int slide, std::vector<SlideActionRect> actions);
  void ClearSlideActions();

  int FirstSlideIndex();
  void SetFirstSlideIndex(int index);

 private:
  std::mutex m_lock;
  std::map<int, std::vector<float>> m_mapVideoPositions;
  std::map<std::wstring, PhonePictureRect> m_mapPhonePictures;
  std::map<int, std::vector<SlideActionRect>> m_mapSlideActions;
  int m_nFirstSlideIndex = -1;
  int m_nPhoneSlideIndex = -1;
  int m_nPhoneSlideId = -1;
};

CSlideActionStore* GetSlideActionStore();
