procedure GlobalCreate;
begin
  ThisYear := StrToInt(FormatDateTime('yyyy', CurrentDate));
end;
